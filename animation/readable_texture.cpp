/*
 * Gets readable pixels by drawing the texture into a temporary render target and reading that
 * target back into a new texture. Mirroring builds on such a copy, so the source texture is never
 * changed.
 */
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
  // Reads from the active render target, so the temporary one must be active by now.
  copy->ReadPixels(0, 0, width, height, 0, 0);
  copy->Apply();

  // The caller's target is restored before the release, so the temporary one is no longer active
  // when it is given back.
  engine::RenderTexture::SetActive(previous);
  engine::RenderTexture::ReleaseTemporary(temporary);
  return copy;
}

std::shared_ptr<engine::Texture2D> ReadableTexture::MakeMirroredCopy(const std::shared_ptr<engine::Texture>& texture) {
  const auto source = MakeTextureReadable(texture);
  if (!source) return nullptr;
  const int w = source->width();
  const int h = source->height();
  auto mirrored = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA8);
  // Each row is reversed and keeps its y: in a width of 4, x 0 goes to 3 and x 1 to 2.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) mirrored->SetPixel32(w - 1 - x, y, source->GetPixel32(x, y));
  mirrored->Apply();
  return mirrored;
}

}  // namespace External
