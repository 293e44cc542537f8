#include "animation/readable_texture.h"

#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"

namespace External {

std::shared_ptr<engine::Texture2D> ReadableTexture::MakeTextureReadable(
    const std::shared_ptr<engine::Texture>& texture) {
  if (!texture) return nullptr;
  const int width = texture->width();
  const int height = texture->height();

  // Copying into a target makes that target active, so the caller's target is remembered first.
  const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
  const std::shared_ptr<engine::RenderTexture> temporary = engine::RenderTexture::GetTemporary(width, height, 0);
  engine::Graphics::Blit(*texture, temporary);
  engine::RenderTexture::SetActive(temporary);

  auto copy = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA8);
  copy->ReadPixels(0, 0, width, height, 0, 0);
  copy->Apply();

  engine::RenderTexture::SetActive(previous);
  engine::RenderTexture::ReleaseTemporary(temporary);
  return copy;
}

}  // namespace External
