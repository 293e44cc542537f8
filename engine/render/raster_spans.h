#pragma once

// The rasteriser's inner loops: one covered run of pixels in a row, shaded by the standard sprite
// fragment (texel × vertex colour × tint) and blended, one loop per blend mode and way of reading
// texels. Internal to the rasteriser.

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/blend_mode.h"
#include "engine/render/color_buffer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_sampler.h"

namespace engine::raster {

#if defined(__SSE2__)
// Whether all four pixels' alpha bytes equal those of `value` (0 or 255 throughout).
[[gnu::always_inline]] inline bool AlphasAre(__m128i pixels, __m128i value) {
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, value)) & 0x8888) == 0x8888;
}
#endif

#if defined(__SSE2__)
// The bilinear taps of two neighbouring pixels of a run: `lower` holds each pixel's two texels of
// the lower row (pixel 0's in lanes 0–1, pixel 1's in lanes 2–3), `upper` those of the row above.
struct TwoPixelTaps {
  __m128i lower, upper;
  std::uint32_t ax0, ay0, ax1, ay1;
};

[[gnu::always_inline]] inline TwoPixelTaps LoadTwoPixelTaps(const Color32* first, const Color32* second,
                                                            std::size_t width, std::uint32_t ax0, std::uint32_t ay0,
                                                            std::uint32_t ax1, std::uint32_t ay1) {
  auto pair = [](const Color32* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
  return {_mm_unpacklo_epi64(pair(first), pair(second)),
          _mm_unpacklo_epi64(pair(first + width), pair(second + width)),
          ax0,
          ay0,
          ax1,
          ay1};
}

// Whether all four taps of each of the two pixels are one texel. Then that texel is the pixel's mix:
// c·(256 − ax) + c·ax = 256·c, and (256·c·(256 − ay) + 256·c·ay + 32768) >> 16 = c.
[[gnu::always_inline]] inline bool OneTexelEach(const TwoPixelTaps& t) {
  const __m128i neighbours = _mm_shuffle_epi32(t.lower, _MM_SHUFFLE(2, 3, 0, 1));
  const __m128i same = _mm_and_si128(_mm_cmpeq_epi32(t.lower, t.upper), _mm_cmpeq_epi32(t.lower, neighbours));
  return _mm_movemask_epi8(same) == 0xFFFF;
}

// The texels of OneTexelEach: pixel 0's in lanes 0 and 2, pixel 1's in lanes 1 and 3.
[[gnu::always_inline]] inline __m128i TheOneTexels(const TwoPixelTaps& t) {
  return _mm_shuffle_epi32(t.lower, _MM_SHUFFLE(2, 0, 2, 0));
}

// The two pixels' bilinear mixes as 16-bit channels (pixel 0 in lanes 0–3, pixel 1 in 4–7).
[[gnu::always_inline]] inline __m128i MixTwoPixels16(const TwoPixelTaps& t) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i first = _mm_unpacklo_epi32(t.lower, t.upper);
  const __m128i second = _mm_unpackhi_epi32(t.lower, t.upper);
  using bilinear_detail::MixLanes16;
  return _mm_unpacklo_epi64(MixLanes16(_mm_unpacklo_epi8(first, zero), _mm_unpackhi_epi8(first, zero), t.ax0, t.ay0),
                            MixLanes16(_mm_unpacklo_epi8(second, zero), _mm_unpackhi_epi8(second, zero), t.ax1, t.ay1));
}
#endif

// Texel index along one axis for any position, per wrap mode.
inline int WrapTexel(std::int64_t i, int size, TextureWrapMode wrap) {
  if (i >= 0 && i < size) return static_cast<int>(i);
  if (wrap == TextureWrapMode::Clamp) return i < 0 ? 0 : size - 1;
  return TextureSampler::WrapIndex(static_cast<int>(i % (2 * static_cast<std::int64_t>(size))), size, wrap);
}

// Texel positions step by a fixed amount per pixel, in 1/2^24 texel units.
struct TexelWalk {
  const Color32* data = nullptr;
  int width = 0;
  int height = 0;
  TextureWrapMode wrap = TextureWrapMode::Repeat;
  std::int64_t u = 0;
  std::int64_t v = 0;
  std::int64_t stepU = 0;
  std::int64_t stepV = 0;

  void Skip() {
    u += stepU;
    v += stepV;
  }
  // The walk from pixel k of the run on.
  TexelWalk At(std::int64_t k) const {
    TexelWalk t = *this;
    t.u += stepU * k;
    t.v += stepV * k;
    return t;
  }
  // Whether texels x0 … x0 + extra and y0 … y0 + extra of every pixel of a run of n lie inside the
  // texture (positions move linearly, so the ends of the run bound them).
  bool Inside(std::int64_t n, int extra) const {
    const std::int64_t u1 = u + stepU * (n - 1), v1 = v + stepV * (n - 1);
    const std::int64_t xLow = std::min(u, u1) >> 24, xHigh = std::max(u, u1) >> 24;
    const std::int64_t yLow = std::min(v, v1) >> 24, yHigh = std::max(v, v1) >> 24;
    return xLow >= 0 && yLow >= 0 && xHigh + extra < width && yHigh + extra < height;
  }
};

// One texel per pixel (point sampling, or bilinear weights that stay (1, 0, 0, 0)), the run inside the
// texture.
struct OneTexelInside {
  TexelWalk t;
  [[gnu::always_inline]] Color32 Next() {
    const Color32 c = t.data[static_cast<std::size_t>(t.v >> 24) * static_cast<std::size_t>(t.width) +
                             static_cast<std::size_t>(t.u >> 24)];
    t.Skip();
    return c;
  }
#if defined(__SSE2__)
  // The texel as 16-bit channels in lanes 0–3 (and again in 4–7).
  [[gnu::always_inline]] __m128i Next16() {
    const __m128i c = _mm_set1_epi32(std::bit_cast<int>(Next()));
    return _mm_unpacklo_epi8(c, _mm_setzero_si128());
  }
#endif
  void Skip() { t.Skip(); }
};

struct OneTexelWrapped {
  TexelWalk t;
  [[gnu::always_inline]] Color32 Next() {
    const Color32 c =
        t.data[static_cast<std::size_t>(WrapTexel(t.v >> 24, t.height, t.wrap)) * static_cast<std::size_t>(t.width) +
               static_cast<std::size_t>(WrapTexel(t.u >> 24, t.width, t.wrap))];
    t.Skip();
    return c;
  }
  void Skip() { t.Skip(); }
};

template <bool InsideTexture>
struct BilinearTexels {
  TexelWalk t;
  [[gnu::always_inline]] Color32 Next() {
    const std::int64_t iu = t.u >> 24, iv = t.v >> 24;
    const std::uint32_t ax = static_cast<std::uint32_t>((t.u >> 16) & 255);
    const std::uint32_t ay = static_cast<std::uint32_t>((t.v >> 16) & 255);
    t.Skip();
    const std::size_t w = static_cast<std::size_t>(t.width);
    if constexpr (InsideTexture) {
      const Color32* a = t.data + static_cast<std::size_t>(iv) * w + static_cast<std::size_t>(iu);
      return BilinearMixPairs(a, a + w, ax, ay);
    } else {
      const std::size_t xa = static_cast<std::size_t>(WrapTexel(iu, t.width, t.wrap));
      const std::size_t xb = static_cast<std::size_t>(WrapTexel(iu + 1, t.width, t.wrap));
      const Color32* rowA = t.data + static_cast<std::size_t>(WrapTexel(iv, t.height, t.wrap)) * w;
      const Color32* rowB = t.data + static_cast<std::size_t>(WrapTexel(iv + 1, t.height, t.wrap)) * w;
      return BilinearMix(rowA[xa], rowA[xb], rowB[xa], rowB[xb], ax, ay);
    }
  }
#if defined(__SSE2__)
  [[gnu::always_inline]] __m128i Next16() requires InsideTexture {
    const std::int64_t iu = t.u >> 24, iv = t.v >> 24;
    const std::uint32_t ax = static_cast<std::uint32_t>((t.u >> 16) & 255);
    const std::uint32_t ay = static_cast<std::uint32_t>((t.v >> 16) & 255);
    t.Skip();
    const std::size_t w = static_cast<std::size_t>(t.width);
    const Color32* a = t.data + static_cast<std::size_t>(iv) * w + static_cast<std::size_t>(iu);
    return BilinearMixPairs16(a, a + w, ax, ay);
  }
  // The next two pixels' taps; the walk moves past both.
  [[gnu::always_inline]] TwoPixelTaps NextTwoTaps() requires InsideTexture {
    const std::size_t w = static_cast<std::size_t>(t.width);
    auto at = [&](const TexelWalk& p) {
      return t.data + static_cast<std::size_t>(p.v >> 24) * w + static_cast<std::size_t>(p.u >> 24);
    };
    auto weight = [](std::int64_t position) { return static_cast<std::uint32_t>((position >> 16) & 255); };
    const TexelWalk first = t;
    t.Skip();
    const TexelWalk second = t;
    t.Skip();
    return LoadTwoPixelTaps(at(first), at(second), w, weight(first.u), weight(first.v), weight(second.u),
                            weight(second.v));
  }
#endif
  void Skip() { t.Skip(); }
};

// Bilinear taps of a run that crosses the texture along its rows only (no step in v), inside it: the
// two rows and their weight stay the same for the whole run.
struct BilinearRowInside {
  const Color32* lower;
  std::size_t width;
  std::int64_t u, stepU;
  std::uint32_t ay;
  explicit BilinearRowInside(const TexelWalk& t)
      : lower(t.data + static_cast<std::size_t>(t.v >> 24) * static_cast<std::size_t>(t.width)),
        width(static_cast<std::size_t>(t.width)),
        u(t.u),
        stepU(t.stepU),
        ay(static_cast<std::uint32_t>((t.v >> 16) & 255)) {}
  [[gnu::always_inline]] Color32 Next() {
    const Color32* a = lower + static_cast<std::size_t>(u >> 24);
    const std::uint32_t ax = static_cast<std::uint32_t>((u >> 16) & 255);
    u += stepU;
    return BilinearMixPairs(a, a + width, ax, ay);
  }
#if defined(__SSE2__)
  [[gnu::always_inline]] __m128i Next16() {
    const Color32* a = lower + static_cast<std::size_t>(u >> 24);
    const std::uint32_t ax = static_cast<std::uint32_t>((u >> 16) & 255);
    u += stepU;
    return BilinearMixPairs16(a, a + width, ax, ay);
  }
  [[gnu::always_inline]] TwoPixelTaps NextTwoTaps() {
    const std::int64_t first = u, second = u + stepU;
    u += 2 * stepU;
    return LoadTwoPixelTaps(
        lower + static_cast<std::size_t>(first >> 24), lower + static_cast<std::size_t>(second >> 24), width,
        static_cast<std::uint32_t>((first >> 16) & 255), ay, static_cast<std::uint32_t>((second >> 16) & 255), ay);
  }
#endif
  void Skip() { u += stepU; }
};

// No texture: the fragment is the vertex colour.
struct NoTexels {
  Color32 Next() { return kWhite32; }
  void Skip() {}
};

inline std::uint8_t RoundChannel(double v) {
  if (!(v > 0.0)) return 0;
  if (v >= 255.0) return 255;
  return static_cast<std::uint8_t>(v + 0.5);
}

// Vertex colours interpolated from the integer edge values: pixel k of the run has edge values
// w1 + step1·k and w2 + step2·k.
struct ColourGradient {
  std::int64_t w1 = 0, w2 = 0, step1 = 0, step2 = 0;
  double inverseArea = 0;
  double c0[4] = {}, dc1[4] = {}, dc2[4] = {};

  Color32 At(std::int64_t k) const {
    const double m1 = static_cast<double>(w1 + step1 * k) * inverseArea;
    const double m2 = static_cast<double>(w2 + step2 * k) * inverseArea;
    return {RoundChannel(c0[0] + m1 * dc1[0] + m2 * dc2[0]), RoundChannel(c0[1] + m1 * dc1[1] + m2 * dc2[1]),
            RoundChannel(c0[2] + m1 * dc1[2] + m2 * dc2[2]), RoundChannel(c0[3] + m1 * dc1[3] + m2 * dc2[3])};
  }
};

// What multiplies the texel: the vertex colour (constant, or interpolated per pixel) and the tint,
// each product skipped when it is white (a product with white is the value itself). Decided per
// triangle.
struct SpanColour {
  bool flat = true;
  bool flatWhite = true;
  Color32 flatColour = kWhite32;
  bool tintWhite = true;
  Color32 tint = kWhite32;
  const ColourGradient* gradient = nullptr;  // when not flat
};

#if defined(__SSE2__)
// round(x × y / 255) in each 16-bit lane of channels 0…255, as MultiplyBytes.
[[gnu::always_inline]] inline __m128i Multiply16(__m128i x, __m128i y) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// BlendOver of two pixels onto two opaque ones, as 16-bit channels (lanes 0–3 and 4–7):
// round((s·sa + d·(255 − sa)) / 255) per channel, alpha 255. With sa = 255 or 0 this gives s or d
// exactly, as the scalar form does.
[[gnu::always_inline]] inline __m128i OverOpaque16(__m128i s, __m128i d) {
  __m128i sa = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
  sa = _mm_shufflehi_epi16(sa, _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i t =
      _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, sa), _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), sa))),
                    _mm_set1_epi16(128));
  const __m128i out = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  return _mm_or_si128(out, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
}

// Channel products of four pixels at once.
inline __m128i MultiplyBytes4(__m128i x, __m128i y) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(Multiply16(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero)),
                          Multiply16(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero)));
}

// BlendOver of four pixels onto four opaque ones.
inline __m128i OverOpaque4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(OverOpaque16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                          OverOpaque16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
}

// An alpha-blended run with a constant colour and no mask, from a texel reader that gives 16-bit
// channels: two pixels at a time in one register, the colour products and the blend onto an opaque
// destination in its lanes; a translucent destination takes the general form.
template <bool ColourWhite, bool TintWhite, class Texels>
[[gnu::always_inline]] inline void OverRun16(Color32* dst, std::int64_t begin, std::int64_t end, Texels& texels,
                                             const SpanColour& colour) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i colour16 = _mm_unpacklo_epi8(_mm_set1_epi32(std::bit_cast<int>(colour.flatColour)), zero);
  const __m128i tint16 = _mm_unpacklo_epi8(_mm_set1_epi32(std::bit_cast<int>(colour.tint)), zero);
  auto shade = [&](__m128i s) {
    if constexpr (!ColourWhite) s = Multiply16(s, colour16);
    if constexpr (!TintWhite) s = Multiply16(s, tint16);
    return s;
  };
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i alphaFull = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  std::int64_t k = begin;
  for (; k + 2 <= end; k += 2) {
    __m128i s;
    if constexpr (requires { texels.NextTwoTaps(); }) {
      // Clear taps mix to a clear pixel, which leaves the destination: skip the mix.
      const TwoPixelTaps taps = texels.NextTwoTaps();
      if (AlphasAre(_mm_or_si128(taps.lower, taps.upper), zero)) continue;
      if (OneTexelEach(taps)) {
        const __m128i texels8 = TheOneTexels(taps);
        // Plain opaque texels are the pixels.
        if (ColourWhite && TintWhite && AlphasAre(texels8, _mm_set1_epi32(-1))) {
          _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + k), texels8);
          continue;
        }
        s = shade(_mm_unpacklo_epi8(texels8, zero));
      } else {
        s = shade(MixTwoPixels16(taps));
      }
    } else {
      const __m128i first = texels.Next16();
      const __m128i second = texels.Next16();
      s = shade(_mm_unpacklo_epi64(first, second));
    }
    __m128i* out = reinterpret_cast<__m128i*>(dst + k);
    // Both clear: the destination stays; both opaque: the source replaces it.
    const __m128i alpha = _mm_and_si128(s, alphaLanes);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(alpha, _mm_setzero_si128())) == 0xFFFF) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(alpha, alphaFull)) == 0xFFFF) {
      _mm_storel_epi64(out, _mm_packus_epi16(s, zero));
      continue;
    }
    const __m128i d = _mm_loadl_epi64(out);
    if ((_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, opaque), opaque)) & 0xFF) == 0xFF) {
      _mm_storel_epi64(out, _mm_packus_epi16(OverOpaque16(s, _mm_unpacklo_epi8(d, zero)), zero));
      continue;
    }
    alignas(16) Color32 src[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(src), _mm_packus_epi16(s, zero));
    dst[k] = BlendOver(src[0], dst[k]);
    dst[k + 1] = BlendOver(src[1], dst[k + 1]);
  }
  if (k < end) {
    const __m128i s = shade(texels.Next16());
    dst[k] = BlendOver(std::bit_cast<Color32>(_mm_cvtsi128_si32(_mm_packus_epi16(s, zero))), dst[k]);
  }
}
#endif

// Pixels begin … end − 1 of a run: dst[k], skipping those the mask hides (maskRow[k]); `texels`
// starts at pixel `begin`. The common case, a plain texel (white colour and tint, no mask), has a loop
// of its own.
template <BlendMode Mode, class Texels>
[[gnu::always_inline]] inline void ShadeRun(Color32* dst, std::int64_t begin, std::int64_t end, Texels texels,
                                            const SpanColour& colour, const Color32* maskRow, bool maskInside) {
#if defined(__SSE2__)
  if constexpr (Mode == BlendMode::AlphaBlend && requires { texels.Next16(); }) {
    if (!maskRow && colour.flat) {
      if (colour.flatWhite && colour.tintWhite)
        OverRun16<true, true>(dst, begin, end, texels, colour);
      else if (colour.flatWhite)
        OverRun16<true, false>(dst, begin, end, texels, colour);
      else if (colour.tintWhite)
        OverRun16<false, true>(dst, begin, end, texels, colour);
      else
        OverRun16<false, false>(dst, begin, end, texels, colour);
      return;
    }
  }
#endif
  if (!maskRow && colour.flat && colour.flatWhite && colour.tintWhite) {
    for (std::int64_t k = begin; k < end; ++k) dst[k] = Blend<Mode>(texels.Next(), dst[k]);
    return;
  }
  for (std::int64_t k = begin; k < end; ++k) {
    if (maskRow && (maskRow[k].a != 0) != maskInside) {
      texels.Skip();
      continue;
    }
    Color32 c = texels.Next();
    if (!colour.flat)
      c = Multiply(c, colour.gradient->At(k));
    else if (!colour.flatWhite)
      c = Multiply(c, colour.flatColour);
    if (!colour.tintWhite) c = Multiply(c, colour.tint);
    dst[k] = Blend<Mode>(c, dst[k]);
  }
}

// OverRow with the colour products fixed: each is skipped when white.
template <bool ColourWhite, bool TintWhite>
void OverRowShaded(Color32* dst, const Color32* src, std::int64_t n, const SpanColour& colour) {
  auto shade = [&](Color32 c) {
    if constexpr (!ColourWhite) c = Multiply(c, colour.flatColour);
    if constexpr (!TintWhite) c = Multiply(c, colour.tint);
    return c;
  };
  auto scalar = [&](std::int64_t from, std::int64_t to) {
    for (std::int64_t k = from; k < to; ++k) dst[k] = BlendOver(shade(src[k]), dst[k]);
  };
  std::int64_t k = 0;
#if defined(__SSE2__)
  if (n >= 4) {
    const __m128i colourVec = _mm_set1_epi32(std::bit_cast<int>(colour.flatColour));
    const __m128i tintVec = _mm_set1_epi32(std::bit_cast<int>(colour.tint));
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi32(-1);
    auto load = [&](std::int64_t at) __attribute__((always_inline)) {
      __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
      if constexpr (!ColourWhite) s = MultiplyBytes4(s, colourVec);
      if constexpr (!TintWhite) s = MultiplyBytes4(s, tintVec);
      return s;
    };
    // What four shaded pixels make of the four at `at`: left as they are, replaced by `out`, or (the
    // destination not opaque throughout) to be worked out by the general form.
    struct Four {
      enum { kLeave, kStore, kGeneral } what;
      __m128i out;
    };
    auto over = [&](__m128i s, std::int64_t at) __attribute__((always_inline)) {
      if (AlphasAre(s, zero)) return Four{Four::kLeave, s};
      if (AlphasAre(s, ones)) return Four{Four::kStore, s};
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + at));
      if (!AlphasAre(d, ones)) return Four{Four::kGeneral, s};
      return Four{Four::kStore, OverOpaque4(s, d)};
    };
    auto four = [&](__m128i s, std::int64_t at) __attribute__((always_inline)) {
      const Four f = over(s, at);
      if (f.what == Four::kStore)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), f.out);
      else if (f.what == Four::kGeneral)
        scalar(at, at + 4);
    };
    // The last one to three pixels: the last four, worked out from the pixels as they are now and
    // stored after the rest; the group overlapping them gets the same values, each pixel's result
    // depending only on its own texel and destination.
    const std::int64_t whole = n & ~std::int64_t{3};
    const Four last = whole == n ? Four{Four::kLeave, zero} : over(load(n - 4), n - 4);
    // Sixteen at a time first: a sprite row is mostly long clear and opaque runs.
    for (; k + 16 <= whole; k += 16) {
      const __m128i s0 = load(k), s1 = load(k + 4), s2 = load(k + 8), s3 = load(k + 12);
      const __m128i any = _mm_or_si128(_mm_or_si128(s0, s1), _mm_or_si128(s2, s3));
      if (AlphasAre(any, zero)) continue;
      const __m128i all = _mm_and_si128(_mm_and_si128(s0, s1), _mm_and_si128(s2, s3));
      if (AlphasAre(all, ones)) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), s0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k + 4), s1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k + 8), s2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k + 12), s3);
        continue;
      }
      four(s0, k);
      four(s1, k + 4);
      four(s2, k + 8);
      four(s3, k + 12);
    }
    for (; k + 8 <= whole; k += 8) {
      const __m128i s0 = load(k), s1 = load(k + 4);
      if (AlphasAre(_mm_or_si128(s0, s1), zero)) continue;
      if (AlphasAre(_mm_and_si128(s0, s1), ones)) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), s0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k + 4), s1);
        continue;
      }
      four(s0, k);
      four(s1, k + 4);
    }
    if (k < whole) {
      four(load(k), k);
      k += 4;
    }
    if (last.what == Four::kStore) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 4), last.out);
    if (last.what != Four::kGeneral) return;
  }
#endif
  scalar(k, n);
}

// A run whose texels are consecutive in one texture row (1:1 and axis-aligned), alpha-blended, with a
// constant colour and no mask: eight or four pixels at a time, copied where all are opaque, left
// where all are clear.
inline void OverRow(Color32* dst, const Color32* src, std::int64_t n, const SpanColour& colour) {
  if (colour.flatWhite) {
    if (colour.tintWhite)
      OverRowShaded<true, true>(dst, src, n, colour);
    else
      OverRowShaded<true, false>(dst, src, n, colour);
  } else {
    if (colour.tintWhite)
      OverRowShaded<false, true>(dst, src, n, colour);
    else
      OverRowShaded<false, false>(dst, src, n, colour);
  }
}

// OverRow with white colour and tint over n texels, n a multiple of four, that are mostly neither
// clear nor opaque (a sprite's soft rim): four at a time, blended without first testing the texels
// (onto opaque pixels a clear texel gives the pixel and an opaque one the texel, as the tests would).
inline void OverRim(Color32* dst, const Color32* src, std::int64_t n) {
  std::int64_t k = 0;
#if defined(__SSE2__)
  const __m128i ones = _mm_set1_epi32(-1);
  for (; k < n; k += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + k));
    if (AlphasAre(d, ones)) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), OverOpaque4(s, d));
      continue;
    }
    for (std::int64_t j = k; j < k + 4; ++j) dst[j] = BlendOver(src[j], dst[j]);
  }
#endif
  for (; k < n; ++k) dst[k] = BlendOver(src[k], dst[k]);
}

// OverRow over n texels from column `column` of a row whose clear and opaque runs are `span`: the
// clear ends are left, and with white colour and tint the opaque middle is copied (each pixel is its
// texel) and the short rims between are blended by OverRim; the rest as OverRow does.
inline void OverRowSpan(Color32* dst, const Color32* src, std::int64_t n, std::int64_t column, const TexelRowSpan& span,
                        const SpanColour& colour) {
  std::int64_t begin = std::max<std::int64_t>(0, span.begin - column);
  std::int64_t end = std::min<std::int64_t>(n, span.end - column);
  if (begin >= end) return;
  if (!colour.flatWhite || !colour.tintWhite) {
    OverRow(dst + begin, src + begin, end - begin, colour);
    return;
  }
  std::int64_t opaqueBegin = std::clamp<std::int64_t>(span.opaqueBegin - column, begin, end);
  std::int64_t opaqueEnd = std::clamp<std::int64_t>(span.opaqueEnd - column, opaqueBegin, end);
  // Each rim grows to whole groups of four into the clear pixels beside it, else into the opaque
  // ones: blending those leaves or copies them just the same.
  constexpr std::int64_t kShortRim = 32;
  auto rim = [&](std::int64_t& from, std::int64_t& to, bool left) {
    if (to == from) return;
    const std::int64_t missing = (from - to) & 3;
    if (left) {
      const std::int64_t clear = std::min(missing, from);
      from -= clear;
      to += std::min(missing - clear, opaqueEnd - to);
    } else {
      const std::int64_t clear = std::min(missing, n - to);
      to += clear;
      from -= std::min(missing - clear, from - opaqueBegin);
    }
  };
  rim(begin, opaqueBegin, true);
  rim(opaqueEnd, end, false);
  auto blend = [&](std::int64_t from, std::int64_t to) {
    if (to - from <= kShortRim && ((to - from) & 3) == 0)
      OverRim(dst + from, src + from, to - from);
    else
      OverRowShaded<true, true>(dst + from, src + from, to - from, colour);
  };
  if (opaqueBegin > begin) blend(begin, opaqueBegin);
  std::copy(src + opaqueBegin, src + opaqueEnd, dst + opaqueBegin);
  if (end > opaqueEnd) blend(opaqueEnd, end);
}

}  // namespace engine::raster
