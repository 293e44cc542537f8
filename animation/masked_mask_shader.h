#pragma once

#include "engine/render/shader.h"

// The sprite shader "Masked/Mask" that fills a sprite partly, like a progress bar: the sprite's colour
// (texture x vertex colour x "_Color") where the texture coordinate u is at most the material's
// "_Fill" (0 to 1), nothing beyond it. Fill 0 shows nothing, fill 1 the whole sprite.
class MaskedMaskShader {
 public:
  static constexpr const char* kName = "Masked/Mask";
  static constexpr const char* kFill = "_Fill";

  // Registers the shader with the renderer unless a shader of that name is there.
  static void EnsureRegistered();
  static bool Fragment(const engine::FragmentInput& in, engine::Color32& out);
};
