/*
 * Adds up unscaled time and frames on each Update and works out two averages when the run reaches
 * a full minute. The last-minute pair restarts at that boundary while the totals keep growing, and
 * minutes_passed fixes where the next boundary lies.
 */
#include "devtools/performance/fps_tracker_controller.h"

#include <cmath>

#include "core/utils/time_utils.h"
#include "engine/engine_startup.h"

namespace Kestrova {

double FPSTrackerController::total_time = 0;
double FPSTrackerController::last_minute_time = 0;
std::int64_t FPSTrackerController::total_frames = 0;
std::int64_t FPSTrackerController::last_minute_frames = 0;
std::int64_t FPSTrackerController::minutes_passed = 0;
std::shared_ptr<IFPSTrackerListener> FPSTrackerController::fps_tracker;

namespace {
// Nearest integer, halves to the even neighbour.
int RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double fraction = value - down;
  double rounded = down;
  // An exact half moves up only from an odd floor: 2.5 gives 2, 3.5 gives 4.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0)) rounded = down + 1.0;
  return static_cast<int>(rounded);
}
}  // namespace

void FPSTrackerController::Init() {
  total_time = 0;
  last_minute_time = 0;
  total_frames = 0;
  last_minute_frames = 0;
}

void FPSTrackerController::Update() {
  const double d = Utils::TimeUtils::unscaled_delta_time();
  total_time += d;
  last_minute_time += d;
  ++total_frames;
  ++last_minute_frames;
  // With minutes_passed at 1 the next boundary is at 120 seconds.
  if (total_time < static_cast<double>(minutes_passed + 1) * SECONDS_IN_MINUTE) return;

  ++minutes_passed;
  const int total = RoundHalfEven(static_cast<double>(total_frames) / total_time);
  const int minute = RoundHalfEven(static_cast<double>(last_minute_frames) / last_minute_time);
  // Has to follow the division above, which needs the minute's time and frames.
  last_minute_time = 0;
  last_minute_frames = 0;
  // The minute is already closed here, so a report that cannot be sent is dropped and not retried.
  // After three minutes the first argument is 180.
  if (fps_tracker && fps_tracker->CanSendEvent())
    fps_tracker->Track(static_cast<int>(minutes_passed * static_cast<std::int64_t>(SECONDS_IN_MINUTE)), total, minute);
}

void FPSTrackerController::SetFpsTracker(std::shared_ptr<IFPSTrackerListener> _tracker) {
  if (!fps_tracker) fps_tracker = std::move(_tracker);
}

void FPSTrackerController::ResetForTests() {
  Init();
  minutes_passed = 0;
  fps_tracker.reset();
}

ENGINE_ON_STARTUP_RESET(&FPSTrackerController::ResetForTests);

}  // namespace Kestrova
