/*
 * Turns frame times and counts into whole frame rates, with one clamp that keeps them from 0 to
 * the int maximum.
 */
#include "devtools/performance/frame_rate.h"

#include <cmath>
#include <limits>

namespace Kestrova {

namespace {

int ClampToInt(double value) {
  // Written as a negation so that NaN, which fails each comparison, also gives 0 and never reaches
  // the cast.
  if (!(value > 0)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

}  // namespace

int FrameRate::FromFrameTime(double seconds) {
  if (!(seconds > 0)) return 0;
  return ClampToInt(std::floor(1.0 / seconds));
}

int FrameRate::Average(long long frames, double seconds) {
  if (!(seconds > 0)) return 0;
  return ClampToInt(std::nearbyint(static_cast<double>(frames) / seconds));
}

}  // namespace Kestrova
