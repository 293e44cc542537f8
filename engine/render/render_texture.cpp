#include "engine/render/render_texture.h"

#include <algorithm>

#include "engine/render/render_context.h"
#include "engine/render/render_log.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : colour_(width, height),
      rowVersions_(static_cast<std::size_t>(colour_.height), changeVersion()),
      depthBits_(depthBits > 0 ? depthBits : 0) {
  if (width < 0 || height < 0) RenderLog::Error("RenderTexture: negative size");
}

void RenderTexture::Clear(const Color& color) { Clear(ToColor32(color)); }

void RenderTexture::Clear(const Color32& color) {
  colour_.Fill(color);
  MarkRowsChanged(0, colour_.height - 1);
}

ColorBuffer& RenderTexture::colorBuffer() {
  heldForWriting_ = true;
  MarkRowsChanged(0, colour_.height - 1);
  return colour_;
}

void RenderTexture::MarkRowsChanged(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, colour_.height - 1);
  if (first > last) return;
  const std::uint64_t version = MarkChanged();
  std::fill(rowVersions_.begin() + first, rowVersions_.begin() + last + 1, version);
}

bool RenderTexture::RowsChangedSince(std::uint64_t version, int& first, int& last) const {
  if (heldForWriting_ && colour_.height > 0) {
    first = 0;
    last = colour_.height - 1;
    return true;
  }
  if (changeVersion() <= version) return false;
  int low = 0, high = static_cast<int>(rowVersions_.size()) - 1;
  while (low <= high && rowVersions_[static_cast<std::size_t>(low)] <= version) ++low;
  while (high >= low && rowVersions_[static_cast<std::size_t>(high)] <= version) --high;
  if (low > high) return false;
  first = low;
  last = high;
  return true;
}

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
