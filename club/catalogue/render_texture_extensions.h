#pragma once

#include <memory>

namespace engine {
class RenderTexture;
}

namespace Kestrova::Subscription::Catalogue {

// Render textures for the club's video pictures.
class RenderTextureExtensions {
 public:
  // A 16-bit RGB565 texture of the given size from the engine's temporary pool (depth 1), for the
  // caller to release there.
  static std::shared_ptr<engine::RenderTexture> CreateNewOptimalRenderTexture(int width, int height);
};

}  // namespace Kestrova::Subscription::Catalogue
