/*
 * Combines a source pixel with a target pixel in integer arithmetic, with BlendPixel choosing the
 * formula by mode.
 */
#include "engine/render/blend_mode.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

PixelColor32 Over(const PixelColor32& s, const PixelColor32& d) {
  std::uint32_t sa = s.a;
  if (sa == 255) return s;
  if (sa == 0) return d;
  std::uint32_t da = d.a;
  std::uint32_t inv = 255 - sa;
  std::uint32_t srcWeight = sa * 255;  // both weights are in 1/65025 units
  std::uint32_t dstWeight = da * inv;
  std::uint32_t a = srcWeight + dstWeight;  // > 0 since sa > 0
  auto channel = [&](std::uint32_t sc, std::uint32_t dc) {
    // Example: 200 at alpha 128 over an opaque 100 gives weights 32640 and 32385, n = 9766500 and
    // a = 65025; n / a is about 150.2, stored as 150. Adding a before dividing by 2a rounds to
    // nearest.
    std::uint64_t n = static_cast<std::uint64_t>(sc) * srcWeight + static_cast<std::uint64_t>(dc) * dstWeight;
    return static_cast<std::uint8_t>((2 * n + a) / (2 * static_cast<std::uint64_t>(a)));
  };
  return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b),
          static_cast<std::uint8_t>((2 * a + 255) / 510)};
}

PixelColor32 Add(const PixelColor32& s, const PixelColor32& d) {
  auto channel = [&](std::uint8_t sc, std::uint8_t dc) {
    // Saturates instead of wrapping: 200 at alpha 128 adds 100, so a target of 200 becomes 255.
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, dc + MultiplyBytes(sc, s.a)));
  };
  return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b),
          static_cast<std::uint8_t>(std::min<std::uint32_t>(255, std::uint32_t{d.a} + s.a))};
}

}  // namespace

PixelColor32 BlendPixel(BlendMode mode, const PixelColor32& src, const PixelColor32& dst) {
  switch (mode) {
    case BlendMode::AlphaBlend:
      return Over(src, dst);
    case BlendMode::Additive:
      return Add(src, dst);
    case BlendMode::Replace:
    // A value outside the enum's names also overwrites the target.
    default:
      return src;
  }
}

}  // namespace engine
