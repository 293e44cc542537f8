#pragma once

#include <memory>

#include "engine/render/color_buffer.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_texture_pool.h"

namespace engine {

// The renderer's shared state: the screen's colour buffer, the active render target and the pool of
// temporary render textures. One context is current; Reset() gives a fresh one (for tests and
// between runs).
class RenderContext {
 public:
  RenderContext();

  static RenderContext& Current();
  // A fresh context: 1024 × 768 black screen, no active target, empty pool.
  static void Reset();

  void SetScreenSize(int width, int height);
  ColorBuffer& screen() { return screen_; }

  // Null means the screen.
  const std::shared_ptr<RenderTexture>& activeTarget() const { return active_; }
  void SetActiveTarget(std::shared_ptr<RenderTexture> target) { active_ = std::move(target); }
  // The colour buffer of the active target (the screen when none is active), for writing at once.
  ColorBuffer& activeBuffer();
  // The same pixels for reading only (a target read this way does not count as changed).
  const ColorBuffer& activePixels() const;

  RenderTexturePool& temporaryPool() { return pool_; }

 private:
  ColorBuffer screen_;
  std::shared_ptr<RenderTexture> active_;
  RenderTexturePool pool_;
};

}  // namespace engine
