#pragma once

#include <memory>

#include "engine/render/color_bytes.h"
#include "engine/render/texture.h"

namespace engine {

// A texture the renderer draws into: 8-bit RGBA colour (row 0 at the bottom) and an optional depth
// buffer. Drawing is in submission order, so the depth buffer is only recorded (depth() reports its
// bits) and takes no memory.
class RenderTexture : public Texture {
 public:
  // depthBits: 0 for none, or 16 / 24 / 32.
  RenderTexture(int width, int height, int depthBits = 0);

  int depth() const { return depthBits_; }
  const ColorBuffer& texels() const override { return colour_; }
  ColorBuffer& colorBuffer() { return colour_; }

  void Clear(const Color& color);
  void Clear(const Color32& color);

  // From the temporary pool of the current render context: a released texture of the same size and
  // depth when there is one (keeping whatever it last held), else a new one.
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

  // The active render target of the current render context; null stands for the screen.
  static std::shared_ptr<RenderTexture> active();
  static void SetActive(std::shared_ptr<RenderTexture> texture);

 private:
  ColorBuffer colour_;
  int depthBits_ = 0;
};

}  // namespace engine
