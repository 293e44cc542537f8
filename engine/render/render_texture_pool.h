#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/render_texture.h"

namespace engine {

// Temporary render textures for short-lived work (copies, measurements): released textures are kept
// and handed out again to the next request of the same size, depth and format.
class RenderTexturePool {
 public:
  std::shared_ptr<RenderTexture> Get(const RenderTextureDescriptor& descriptor);
  std::shared_ptr<RenderTexture> Get(int width, int height, int depthBits) {
    return Get(RenderTextureDescriptor{width, height, RenderTextureFormat::RGBA8, depthBits});
  }
  // Returns a texture to the pool. Textures the pool did not hand out, or released twice, are
  // ignored.
  void Release(const std::shared_ptr<RenderTexture>& texture);

  // Drops every free texture (those still handed out stay usable).
  void Trim();
  void Clear();

  std::size_t freeCount() const { return free_.size(); }
  std::size_t inUseCount() const { return inUse_.size(); }

 private:
  std::vector<std::shared_ptr<RenderTexture>> free_;
  std::vector<std::shared_ptr<RenderTexture>> inUse_;
};

}  // namespace engine
