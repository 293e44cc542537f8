#include "engine/render/render_texture.h"

#include "engine/render/render_context.h"
#include "engine/render/render_log.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : colour_(width, height), depthBits_(depthBits > 0 ? depthBits : 0) {
  if (width < 0 || height < 0) RenderLog::Error("RenderTexture: negative size");
}

void RenderTexture::Clear(const Color& color) { colour_.Fill(ToColor32(color)); }

void RenderTexture::Clear(const Color32& color) { colour_.Fill(color); }

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
  return RenderContext::Current().temporaryPool().Get(width, height, depthBits > 0 ? depthBits : 0);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  RenderContext::Current().temporaryPool().Release(texture);
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return RenderContext::Current().activeTarget(); }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
  RenderContext::Current().SetActiveTarget(std::move(texture));
}

}  // namespace engine
