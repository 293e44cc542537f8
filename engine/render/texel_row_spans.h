#pragma once

// Where each row of a texture is clear and where opaque, remembered between frames, so that the
// rasteriser copying a row 1:1 skips the clear ends and copies the opaque middle without testing the
// texels again. Internal to the renderer.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Texture;
struct ColorBuffer;

// One texel row: texels before `begin` and from `end` on are clear (alpha 0), those in
// opaqueBegin … opaqueEnd − 1 opaque (alpha 255); begin ≤ opaqueBegin ≤ opaqueEnd ≤ end. The opaque
// run is the row's longest (the first of the longest).
struct TexelRowSpan {
  std::int32_t begin = 0, end = 0, opaqueBegin = 0, opaqueEnd = 0;
  bool operator==(const TexelRowSpan&) const = default;
};

struct TexelRowSpans {
  std::uint64_t version = 0;  // taken before the pixels were read (Texture::TakeChangeVersion)
  int width = 0, height = 0;
  std::vector<TexelRowSpan> rows;  // row 0 first

  static std::vector<TexelRowSpan> Of(const ColorBuffer& pixels);
};

// A texture's remembered spans. The spans are worked out once the pixels have stayed the same from
// one call of For to the next (pixels that change every frame would cost a scan each frame for one
// draw), and again after any change the texture records. A copy starts empty: its pixels are
// another's, and its change number may be older than what this one remembered.
class TexelSpanCache {
 public:
  TexelSpanCache() = default;
  TexelSpanCache(const TexelSpanCache&) {}
  TexelSpanCache& operator=(const TexelSpanCache&);

  // The spans of the texture's pixels as they are now, or null (not yet, or pixels held for writing at
  // any time). Callers on several threads may ask at once while nobody writes the pixels.
  std::shared_ptr<const TexelRowSpans> For(const Texture& texture);

 private:
  std::atomic<std::shared_ptr<const TexelRowSpans>> spans_;
  std::mutex mutex_;
  std::uint64_t seenAt_ = 0;  // under mutex_: when the pixels were last seen without spans
};

}  // namespace engine
