#pragma once

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/color_bytes.h"
#include "engine/render/texture.h"

namespace engine {

// Reads a texture at a texture coordinate (0..1 across, (0, 0) the bottom-left corner), honouring its
// filter and wrap modes. Everything after the coordinate is integer arithmetic, so results are the
// same bytes on every machine.
//
// Point: texel floor(u × width), floor(v × height).
// Bilinear: the four texels around (u × width − 0.5, v × height − 0.5), weights in steps of 1/256,
// each channel rounded to nearest.
#if defined(__SSE2__)
namespace bilinear_detail {
// `left` holds p00 and p01 (lanes 0–3 and 4–7), `right` p10 and p11, as 16-bit channels; the mix comes
// out as 16-bit channels in lanes 0–3 (and again in 4–7).
[[gnu::always_inline]] inline __m128i MixLanes16(__m128i left, __m128i right, std::uint32_t ax, std::uint32_t ay) {
  const __m128i rows = _mm_add_epi16(_mm_mullo_epi16(left, _mm_set1_epi16(static_cast<short>(256 - ax))),
                                     _mm_mullo_epi16(right, _mm_set1_epi16(static_cast<short>(ax))));
  const short lowerWeight = static_cast<short>(256 - ay), upperWeight = static_cast<short>(ay);
  const __m128i weights = _mm_set_epi16(upperWeight, upperWeight, upperWeight, upperWeight, lowerWeight, lowerWeight,
                                        lowerWeight, lowerWeight);
  const __m128i low = _mm_mullo_epi16(rows, weights);
  const __m128i high = _mm_mulhi_epu16(rows, weights);
  __m128i sum = _mm_add_epi32(_mm_unpacklo_epi16(low, high), _mm_unpackhi_epi16(low, high));
  sum = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(32768)), 16);
  return _mm_packs_epi32(sum, sum);
}
[[gnu::always_inline]] inline Color32 MixLanes(__m128i left, __m128i right, std::uint32_t ax, std::uint32_t ay) {
  const __m128i bytes = _mm_packus_epi16(MixLanes16(left, right, ax, ay), _mm_setzero_si128());
  return std::bit_cast<Color32>(_mm_cvtsi128_si32(bytes));
}
// lower[0], upper[0] as `left` and lower[1], upper[1] as `right` for MixLanes16.
struct Lanes {
  __m128i left, right;
};
[[gnu::always_inline]] inline Lanes PairLanes(const Color32* lower, const Color32* upper) {
  const __m128i pairs = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper)));
  return {_mm_unpacklo_epi8(pairs, _mm_setzero_si128()), _mm_unpackhi_epi8(pairs, _mm_setzero_si128())};
}
}  // namespace bilinear_detail
#endif

// The bilinear mix of four texels (p00 at the lower left, p10 right of it, p01 above it) at weights
// ax, ay in 0..256 (1/256 steps toward p10 and p01), each channel rounded to nearest:
//   (c00·(256 − ax)(256 − ay) + c10·ax(256 − ay) + c01·(256 − ax)·ay + c11·ax·ay + 32768) >> 16.
// It is computed row by row, (r0·(256 − ay) + r1·ay + 32768) >> 16 with r = c·(256 − ax) + c'·ax,
// which is the same integer; each row fits 16 bits, so the four channels of both rows run in the
// 16-bit lanes of one SSE2 register.
[[gnu::always_inline]] inline Color32 BilinearMix(Color32 p00, Color32 p10, Color32 p01, Color32 p11, std::uint32_t ax,
                                                  std::uint32_t ay) {
#if defined(__SSE2__)
  auto load = [](Color32 lower, Color32 upper) {
    const __m128i both =
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(std::bit_cast<int>(lower)), _mm_cvtsi32_si128(std::bit_cast<int>(upper)));
    return _mm_unpacklo_epi8(both, _mm_setzero_si128());
  };
  return bilinear_detail::MixLanes(load(p00, p01), load(p10, p11), ax, ay);
#else
  auto mix = [&](std::uint32_t c00, std::uint32_t c10, std::uint32_t c01, std::uint32_t c11) {
    const std::uint32_t r0 = c00 * (256 - ax) + c10 * ax;
    const std::uint32_t r1 = c01 * (256 - ax) + c11 * ax;
    return static_cast<std::uint8_t>((r0 * (256 - ay) + r1 * ay + 32768u) >> 16);
  };
  return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
          mix(p00.a, p10.a, p01.a, p11.a)};
#endif
}

// The same mix of lower[0], lower[1] (p00, p10) and upper[0], upper[1] (p01, p11): two neighbours in
// each of two rows, read as pairs.
[[gnu::always_inline]] inline Color32 BilinearMixPairs(const Color32* lower, const Color32* upper, std::uint32_t ax,
                                                       std::uint32_t ay) {
#if defined(__SSE2__)
  const bilinear_detail::Lanes lanes = bilinear_detail::PairLanes(lower, upper);
  return bilinear_detail::MixLanes(lanes.left, lanes.right, ax, ay);
#else
  return BilinearMix(lower[0], lower[1], upper[0], upper[1], ax, ay);
#endif
}

#if defined(__SSE2__)
// BilinearMixPairs as 16-bit channels in lanes 0–3 (and again in 4–7).
[[gnu::always_inline]] inline __m128i BilinearMixPairs16(const Color32* lower, const Color32* upper, std::uint32_t ax,
                                                         std::uint32_t ay) {
  const bilinear_detail::Lanes lanes = bilinear_detail::PairLanes(lower, upper);
  return bilinear_detail::MixLanes16(lanes.left, lanes.right, ax, ay);
}
#endif

class TextureSampler {
 public:
  static Color32 Sample(const Texture& texture, float u, float v);
  static Color32 SamplePoint(const ColorBuffer& texels, TextureWrapMode wrap, float u, float v);
  static Color32 SampleBilinear(const ColorBuffer& texels, TextureWrapMode wrap, float u, float v);

  // Texel index along one axis for any integer position, per wrap mode (size > 0).
  static int WrapIndex(int i, int size, TextureWrapMode wrap);
};

}  // namespace engine
