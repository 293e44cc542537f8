#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/render/texture2d.h"

namespace External {

// Makes CPU-readable copies of textures, whatever their own readability: painting layers, palettes
// and the particle emitters edit and read these copies. A copy belongs to whoever asked for it.
class ReadableTexture {
 public:
  // A new 8-bit RGBA texture of the same size holding the texture's pixels, readable and uploaded;
  // null for a null texture. The caller's active render target is left as it was.
  static std::shared_ptr<engine::Texture2D> MakeTextureReadable(const std::shared_ptr<engine::Texture>& texture);
  // A readable copy mirrored left to right: pixel (x, y) goes to (width − 1 − x, y); null for null.
  static std::shared_ptr<engine::Texture2D> MakeMirroredCopy(const std::shared_ptr<engine::Texture>& texture);
};

}  // namespace External
