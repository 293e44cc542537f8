/*
 * Keeps a colour buffer and a change number per row, so a reader can ask which rows differ from
 * what it last saw. Writers change pixels first and report the rows afterwards; the report
 * quantises them for RGB565 and stamps them with one number. The pool and active-target functions
 * go through the current render context.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

#include "engine/render/render_context.h"
#include "engine/render/render_log.h"

namespace engine {

namespace {

// A channel kept in `bits` bits and read back as a byte, both rounded to the nearest.
std::uint8_t Requantise(std::uint8_t c, unsigned bits) {
  // With 5 bits, 100 is kept as 12 and reads back as 99, and 99 gives 12 again. Rows reported
  // repeatedly therefore don't drift.
  const unsigned top = (1u << bits) - 1u;
  const unsigned kept = (c * top + 127u) / 255u;
  return static_cast<std::uint8_t>((kept * 255u + top / 2u) / top);
}

}  // namespace

// rowVersions_ takes its length from colour_, so colour_ must stay declared before it.
RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : colour_(width, height, format == RenderTextureFormat::RGB565 ? Color32{0, 0, 0, 255} : kClear32),
      rowVersions_(static_cast<std::size_t>(colour_.height), changeVersion()),
      depthBits_(depthBits > 0 ? depthBits : 0),
      format_(format) {
  if (width < 0 || height < 0) RenderLog::Error("RenderTexture: negative size");
}

Color32 RenderTexture::Stored(Color32 color) const {
  if (format_ != RenderTextureFormat::RGB565) return color;
  return {Requantise(color.r, 5), Requantise(color.g, 6), Requantise(color.b, 5), 255};
}

void RenderTexture::Clear(const Color& color) { Clear(ToColor32(color)); }

void RenderTexture::Clear(const Color32& color) {
  // The fill writes the colour as given; the report after it brings it to the stored format.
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
  // Quantising comes before the stamp, so the new number stands for the pixels as finally stored.
  if (format_ == RenderTextureFormat::RGB565)
    for (int y = first; y <= last; ++y)
      for (int x = 0; x < colour_.width; ++x) colour_.At(x, y) = Stored(colour_.At(x, y));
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
  // Trims unchanged rows from both ends only: row numbers 3, 7, 3, 9, 3 asked since 5 give rows
  // 1..3, the unchanged row 2 included.
  int low = 0, high = static_cast<int>(rowVersions_.size()) - 1;
  while (low <= high && rowVersions_[static_cast<std::size_t>(low)] <= version) ++low;
  while (high >= low && rowVersions_[static_cast<std::size_t>(high)] <= version) --high;
  if (low > high) return false;
  first = low;
  last = high;
  return true;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
  return GetTemporary(RenderTextureDescriptor{width, height, RenderTextureFormat::RGBA8, depthBits});
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
  RenderTextureDescriptor d = descriptor;
  // A texture stores negative depth bits as 0, so the request must too, or the pool's comparison
  // would never match it.
  d.depthBufferBits = d.depthBufferBits > 0 ? d.depthBufferBits : 0;
  return RenderContext::Current().temporaryPool().Get(d);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  RenderContext::Current().temporaryPool().Release(texture);
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return RenderContext::Current().activeTarget(); }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
  RenderContext::Current().SetActiveTarget(std::move(texture));
}

}  // namespace engine
