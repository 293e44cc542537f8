#pragma once

#include "engine/math/animation_curve.h"
#include "engine/object.h"  // completes the types the field readers need
#include "engine/type_builder.h"

namespace engine {

enum class CurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

// A value of a particle system that is a constant, a curve over the system's time (× multiplier),
// or random between two constants or two curves. `lerp` picks where between the two (0..1).
struct MinMaxCurve {
  CurveMode mode = CurveMode::Constant;
  float constant = 0;
  float constantMin = 0;
  float constantMax = 0;
  float curveMultiplier = 1;
  AnimationCurve curve;
  AnimationCurve curveMin;
  AnimationCurve curveMax;

  MinMaxCurve() = default;
  MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}
  MinMaxCurve(float min, float max) : mode(CurveMode::TwoConstants), constant(max), constantMin(min), constantMax(max) {}
  MinMaxCurve(float multiplier, const AnimationCurve& c) : mode(CurveMode::Curve), curveMultiplier(multiplier), curve(c) {}

  float Evaluate(float time, float lerp = 0) const;

  static void Describe(RecordBuilder<MinMaxCurve>& d) {
    d.Field("mode", &MinMaxCurve::mode)
        .Field("constant", &MinMaxCurve::constant)
        .Field("constantMin", &MinMaxCurve::constantMin)
        .Field("constantMax", &MinMaxCurve::constantMax)
        .Field("curveMultiplier", &MinMaxCurve::curveMultiplier)
        .Field("curve", &MinMaxCurve::curve)
        .Field("curveMin", &MinMaxCurve::curveMin)
        .Field("curveMax", &MinMaxCurve::curveMax);
  }
};

}  // namespace engine
