/*
 * Picks a particle colour by mode: `time` samples the gradients, while `lerp` blends the two-sided
 * modes, so the caller supplies the random number.
 */
#include "engine/particles/min_max_gradient.h"

namespace engine {

Color MinMaxGradient::Evaluate(float time, float lerp) const {
  switch (mode) {
    case GradientMode::Color: return color;
    case GradientMode::Gradient: return gradient.Evaluate(time);
    case GradientMode::TwoColors: return Color::LerpUnclamped(colorMin, colorMax, lerp);
    case GradientMode::TwoGradients: return Color::LerpUnclamped(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
    // Here `lerp`, not `time`, is the position on the gradient.
    case GradientMode::RandomColor: return gradient.Evaluate(lerp);
  }
  return color;
}

}  // namespace engine
