#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/object.h"  // completes the types the field readers need
#include "engine/type_builder.h"

namespace engine {

struct GradientColorKey {
  Color color = Color::White();
  float time = 0;
  static void Describe(RecordBuilder<GradientColorKey>& d) {
    d.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time);
  }
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  static void Describe(RecordBuilder<GradientAlphaKey>& d) {
    d.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time);
  }
};

// Colour over [0, 1] from colour keys and alpha keys, blended linearly (held outside the keys).
// Without keys it is opaque white.
struct Gradient {
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;

  Color Evaluate(float time) const;

  static void Describe(RecordBuilder<Gradient>& d) {
    d.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
  }
};

}  // namespace engine
