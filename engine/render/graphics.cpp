/*
 * Draws one texture over a whole render target, or fills the active one with a colour, by writing
 * to the context's active ColorBuffer. Without a material the pixels are copied or sampled here;
 * with one, two triangles go through a Rasterizer. The target set by Blit is still active on
 * return, so a ClearActive that follows fills that same buffer.
 */
#include "engine/render/graphics.h"

#include "engine/render/material.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_sampler.h"

namespace engine {

void Graphics::Blit(const Texture& source, const std::shared_ptr<RenderTexture>& dest, const Material* material) {
  RenderContext& context = RenderContext::Current();
  // Must come before activeBuffer(), which gives the buffer to draw into.
  context.SetActiveTarget(dest);
  ColorBuffer& target = context.activeBuffer();
  const ColorBuffer& from = source.texels();
  if (&target == &from) return;  // blitting a texture onto itself changes nothing

  if (!material) {
    if (target.width == from.width && target.height == from.height) {
      target.pixels = from.pixels;
      return;
    }
    for (int y = 0; y < target.height; ++y) {
      // The half offset picks pixel centres: a target 4 rows high samples v at 0.125, 0.375, 0.625
      // and 0.875.
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(target.height);
      for (int x = 0; x < target.width; ++x) {
        float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(target.width);
        target.At(x, y) = TextureSampler::Sample(source, u, v);
      }
    }
    return;
  }

  Rasterizer rasterizer(target);
  const float w = static_cast<float>(target.width);
  const float h = static_cast<float>(target.height);
  const RasterVertex quad[4] = {{0, 0, 0, 0, kWhite32}, {w, 0, 1, 0, kWhite32}, {w, h, 1, 1, kWhite32},
                                {0, h, 0, 1, kWhite32}};
  const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
  rasterizer.DrawTriangles(quad, indices, *material, &source);
}

void Graphics::ClearActive(const Color32& color) { RenderContext::Current().activeBuffer().Fill(color); }

}  // namespace engine
