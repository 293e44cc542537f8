/*
 * Picks a constant, a curve or a blend between two of either by mode; curveMultiplier scales only
 * the curve modes.
 */
#include "engine/particles/min_max_curve.h"

namespace engine {

float MinMaxCurve::Evaluate(float time, float lerp) const {
  switch (mode) {
    case CurveMode::Constant: return constant;
    case CurveMode::Curve: return curve.Evaluate(time) * curveMultiplier;
    case CurveMode::TwoCurves: {
      const float a = curveMin.Evaluate(time), b = curveMax.Evaluate(time);
      // With a = 2, b = 6 and lerp = 0.25, the blend is 3.
      return (a + (b - a) * lerp) * curveMultiplier;
    }
    case CurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * lerp;
  }
  return constant;
}

}  // namespace engine
