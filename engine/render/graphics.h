#pragma once

#include <memory>

#include "engine/render/color_bytes.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

// Whole-target operations on the current render context.
class Graphics {
 public:
  // Draws `source` over the whole of `dest` (the screen when null) and makes `dest` the active target.
  // Without a material the pixels are replaced: copied exactly when the sizes match, else sampled at
  // each destination pixel's centre per the source's filter mode. With a material, its shader draws
  // a quad covering the target with `source` as its main texture, blended by the shader's blend mode.
  static void Blit(const Texture& source, const std::shared_ptr<RenderTexture>& dest,
                   const Material* material = nullptr);

  // Fills the active target (the screen when none is active).
  static void ClearActive(const Color32& color);
};

}  // namespace engine
