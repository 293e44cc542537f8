#pragma once

#include "engine/render/color_bytes.h"
#include "engine/render/texture.h"

namespace engine {

// Reads a texture at a texture coordinate (0..1 across, (0, 0) the bottom-left corner), honouring its
// filter and wrap modes. Everything after the coordinate is integer arithmetic, so results are the
// same bytes on every machine.
//
// Point: texel floor(u × width), floor(v × height).
// Bilinear: the four texels around (u × width − 0.5, v × height − 0.5), weights in steps of 1/256,
// each channel rounded to nearest.
class TextureSampler {
 public:
  static Color32 Sample(const Texture& texture, float u, float v);
  static Color32 SamplePoint(const ColorBuffer& texels, TextureWrapMode wrap, float u, float v);
  static Color32 SampleBilinear(const ColorBuffer& texels, TextureWrapMode wrap, float u, float v);

  // Texel index along one axis for any integer position, per wrap mode (size > 0).
  static int WrapIndex(int i, int size, TextureWrapMode wrap);
};

}  // namespace engine
