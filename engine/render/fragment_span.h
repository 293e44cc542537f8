#pragma once

#include <functional>

#include "engine/render/color_bytes.h"

namespace engine {

class Material;
class Texture;

// One covered run of a row, for shaders that shade and blend whole runs at once (Shader::span).
struct FragmentSpan {
  Color32* pixels = nullptr;  // the run's first target pixel; `count` pixels follow in x
  int x = 0;                  // the target pixel pixels[0] stands for
  int y = 0;
  int count = 0;
  double u = 0.0, v = 0.0;    // the texture coordinate at the first pixel's centre
  double du = 0.0, dv = 0.0;  // its change from one pixel to the next
  Color32 color;              // the first vertex's colour
  // The run's entries of the draw's mask, or null: a pixel is drawn only where (mask[i].a != 0) is
  // maskInside.
  const Color32* mask = nullptr;
  bool maskInside = true;
  const Material* material = nullptr;
  const Texture* mainTexture = nullptr;
  Color32 tint = kWhite32;
};

// Shades and blends the run into its pixels. Like a fragment function it may run on several threads
// at once (on different runs), so it changes nothing but the run's pixels.
using SpanFunction = std::function<void(const FragmentSpan& span)>;

}  // namespace engine
