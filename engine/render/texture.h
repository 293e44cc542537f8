#pragma once

#include <string>

#include "engine/render/color_buffer.h"

namespace engine {

// How a texture is sampled between texel centres. Trilinear samples like bilinear (there are no
// mipmaps).
enum class FilterMode { Point, Bilinear, Trilinear };

// What a texture coordinate outside 0..1 reads.
enum class TextureWrapMode { Repeat, Clamp, Mirror };

// Anything that can be sampled when drawing: CPU textures and render textures. Pixels are stored as
// 8-bit straight-alpha RGBA, row 0 at the bottom (see ColorBuffer).
class Texture {
 public:
  virtual ~Texture() = default;

  int width() const { return texels().width; }
  int height() const { return texels().height; }

  // The pixels the renderer samples.
  virtual const ColorBuffer& texels() const = 0;

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

 protected:
  Texture() = default;
  Texture(const Texture&) = default;
  Texture& operator=(const Texture&) = default;
};

}  // namespace engine
