/*
 * Moves textures between a free list and an in-use list, creating one only when no free texture
 * matches the request exactly.
 */
#include "engine/render/render_texture_pool.h"

#include <algorithm>

namespace engine {

std::shared_ptr<RenderTexture> RenderTexturePool::Get(const RenderTextureDescriptor& d) {
  auto match = std::find_if(free_.begin(), free_.end(), [&](const std::shared_ptr<RenderTexture>& t) {
    return t->width() == d.width && t->height() == d.height && t->depth() == d.depthBufferBits &&
           t->format() == d.colorFormat;
  });
  std::shared_ptr<RenderTexture> texture;
  if (match != free_.end()) {
    texture = *match;
    free_.erase(match);
  } else {
    texture = std::make_shared<RenderTexture>(d);
    texture->name = "TempBuffer";
  }
  inUse_.push_back(texture);
  return texture;
}

void RenderTexturePool::Release(const std::shared_ptr<RenderTexture>& texture) {
  auto it = std::find(inUse_.begin(), inUse_.end(), texture);
  // A second release ends here, as the first took the texture out of inUse_; otherwise free_ could
  // hand one texture to two users.
  if (it == inUse_.end()) return;
  inUse_.erase(it);
  free_.push_back(texture);
}

void RenderTexturePool::Trim() { free_.clear(); }

void RenderTexturePool::Clear() {
  free_.clear();
  // Textures still handed out are forgotten, so releasing them later does nothing.
  inUse_.clear();
}

}  // namespace engine
