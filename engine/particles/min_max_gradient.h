#pragma once

#include "engine/math/color.h"
#include "engine/particles/gradient.h"
#include "engine/object.h"  // completes the types the field readers need
#include "engine/type_builder.h"

namespace engine {

enum class GradientMode { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3, RandomColor = 4 };

// A colour of a particle system: one colour, a gradient over time, or random between two colours or
// two gradients (`lerp` picks where), or a random point of the gradient.
struct MinMaxGradient {
  GradientMode mode = GradientMode::Color;
  Color color = Color::White();
  Color colorMin = Color::White();
  Color colorMax = Color::White();
  engine::Gradient gradient;
  engine::Gradient gradientMin;
  engine::Gradient gradientMax;

  MinMaxGradient() = default;
  MinMaxGradient(const Color& c) : color(c), colorMin(c), colorMax(c) {}

  Color Evaluate(float time, float lerp = 0) const;

  static void Describe(RecordBuilder<MinMaxGradient>& d) {
    d.Field("mode", &MinMaxGradient::mode)
        .Field("color", &MinMaxGradient::color)
        .Field("colorMin", &MinMaxGradient::colorMin)
        .Field("colorMax", &MinMaxGradient::colorMax)
        .Field("gradient", &MinMaxGradient::gradient)
        .Field("gradientMin", &MinMaxGradient::gradientMin)
        .Field("gradientMax", &MinMaxGradient::gradientMax);
  }
};

}  // namespace engine
