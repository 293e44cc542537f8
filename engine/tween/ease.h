#pragma once

namespace engine {

class AnimationCurve;

// Easing of a tween's progress t in [0, 1]. Punch goes out to 1 by t = 0.2 and back to 0 at t = 1
// (a tween eased by it ends where it began). Curve takes the values from an AnimationCurve over [0, 1].
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  Punch,
  Curve,
};

// The eased value of t (clamped to [0, 1]); `curve` is read for Ease::Curve (linear without one).
float EaseValue(Ease ease, float t, const AnimationCurve* curve = nullptr);

}  // namespace engine
