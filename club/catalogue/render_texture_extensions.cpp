/*
 * Describes a texture by size and format and takes a matching one from the engine's temporary
 * pool.
 */
#include "club/catalogue/render_texture_extensions.h"

#include "engine/render/render_texture.h"

namespace Kestrova::Subscription::Catalogue {

std::shared_ptr<engine::RenderTexture> RenderTextureExtensions::CreateNewOptimalRenderTexture(int width, int height) {
  engine::RenderTextureDescriptor descriptor;
  descriptor.width = width;
  descriptor.height = height;
  // Two bytes a pixel and no alpha: 1280 by 720 takes 1,843,200 bytes, half of a 32-bit format.
  descriptor.colorFormat = engine::RenderTextureFormat::RGB565;
  std::shared_ptr<engine::RenderTexture> texture = engine::RenderTexture::GetTemporary(descriptor);
  texture->SetDepth(1);
  return texture;
}

}  // namespace Kestrova::Subscription::Catalogue
