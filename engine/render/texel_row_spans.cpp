/*
 * Scans texture rows for their clear ends and longest opaque run, and caches the result per
 * texture. For answers from the cache without locking while the texture's change number and size
 * still match. Otherwise it takes the mutex, waits for one call in which the pixels have not
 * changed, then scans and publishes a new immutable result.
 */
#include "engine/render/texel_row_spans.h"

#include "engine/render/color_buffer.h"
#include "engine/render/texture.h"

namespace engine {

std::vector<TexelRowSpan> TexelRowSpans::Of(const ColorBuffer& pixels) {
  std::vector<TexelRowSpan> out(static_cast<std::size_t>(pixels.height));
  const int w = pixels.width;
  for (int y = 0; y < pixels.height; ++y) {
    const Color32* row = &pixels.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
    TexelRowSpan& s = out[static_cast<std::size_t>(y)];
    int begin = 0, end = w;
    while (begin < w && row[begin].a == 0) ++begin;
    while (end > begin && row[end - 1].a == 0) --end;
    // The opaque run starts empty at `begin`, which keeps the order of the four numbers even in a
    // row without opaque texels. Alphas 0, 255, 128, 255, 255, 0 give begin 1, end 5 and the
    // opaque run 3 to 5.
    s = {begin, end, begin, begin};
    for (int k = begin; k < end;) {
      while (k < end && row[k].a != 255) ++k;
      const int from = k;
      while (k < end && row[k].a == 255) ++k;
      if (k - from > s.opaqueEnd - s.opaqueBegin) {
        s.opaqueBegin = from;
        s.opaqueEnd = k;
      }
    }
  }
  return out;
}

TexelSpanCache& TexelSpanCache::operator=(const TexelSpanCache&) {
  std::lock_guard lock(mutex_);
  spans_.store(nullptr);
  seenAt_ = 0;
  return *this;
}

std::shared_ptr<const TexelRowSpans> TexelSpanCache::For(const Texture& texture) {
  const ColorBuffer& pixels = texture.texels();
  int first = 0, last = 0;
  auto current = [&](const std::shared_ptr<const TexelRowSpans>& s) {
    return s && s->width == pixels.width && s->height == pixels.height &&
           !texture.RowsChangedSince(s->version, first, last);
  };
  std::shared_ptr<const TexelRowSpans> spans = spans_.load(std::memory_order_acquire);
  if (current(spans)) return spans;
  std::lock_guard lock(mutex_);
  spans = spans_.load(std::memory_order_acquire);
  // Another thread may have finished the scan while this one waited for the lock.
  if (current(spans)) return spans;
  // Numbers taken before looking at the pixels: any change after them holds a higher one.
  if (seenAt_ == 0 || texture.RowsChangedSince(seenAt_, first, last)) {
    seenAt_ = Texture::TakeChangeVersion();
    return nullptr;
  }
  auto made = std::make_shared<TexelRowSpans>();
  made->version = Texture::TakeChangeVersion();
  if (texture.RowsChangedSince(made->version, first, last)) return nullptr;  // written at any time
  made->width = pixels.width;
  made->height = pixels.height;
  made->rows = TexelRowSpans::Of(pixels);
  // The release store pairs with the acquire loads above, so a reader that gets the pointer also
  // sees the filled rows.
  spans_.store(made, std::memory_order_release);
  return made;
}

}  // namespace engine
