/*
 * Turns progress, clamped to 0 to 1, into an eased value with one formula per Ease.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/math/animation_curve.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float EaseValue(Ease ease, float t, const AnimationCurve* curve) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The halves meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::Punch:
      if (t < 0.2f) return std::sin(kPi / 2 * t / 0.2f);
      // A slower quarter wave back: t = 0.6 gives cos(45 degrees), about 0.71.
      return std::cos(kPi / 2 * (t - 0.2f) / 0.8f);
    case Ease::Curve: return curve ? curve->Evaluate(t) : t;
  }
  return t;
}

}  // namespace engine
