#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/color_bytes.h"

namespace engine {

// How a shaded fragment (src) combines with the target pixel (dst). All modes are integer arithmetic
// on bytes, so the same input gives the same bytes everywhere.
//
// Replace: out = src.
//
// AlphaBlend, straight-alpha "over". With sa, da the alphas in 0..255 and
//   A = sa × 255 + da × (255 − sa)                         (the output alpha, times 255),
//   out.rgb = round((src.rgb × sa × 255 + dst.rgb × da × (255 − sa)) / A)
//   out.a   = round(A / 255)
// rounding to nearest with halves up; when A = 0 the pixel is (0, 0, 0, 0). This is
// out.rgb = (src.rgb·αs + dst.rgb·αd·(1 − αs)) / αo and αo = αs + αd·(1 − αs) in exact fractions; an
// opaque source gives exactly src, a fully transparent one leaves dst unchanged.
//
// Additive: out.rgb = min(255, dst.rgb + round(src.rgb × sa / 255)), out.a = min(255, dst.a + sa).
enum class BlendMode { Replace, AlphaBlend, Additive };

namespace blend_detail {

// floor(n / d) for 0 < d < 2^18 and 0 <= n < 2^26 without a division: a single-precision estimate
// from the reciprocal (within ±0.1 of the quotient, whichever way the processor rounds its reciprocal
// estimate), then one exact integer correction each way.
inline std::uint32_t Quotient(std::uint32_t n, std::uint32_t d, float reciprocal) {
  std::int32_t q = static_cast<std::int32_t>(static_cast<float>(n) * reciprocal);
  const std::int32_t rest = static_cast<std::int32_t>(n) - q * static_cast<std::int32_t>(d);
  if (rest < 0)
    --q;
  else if (rest >= static_cast<std::int32_t>(d))
    ++q;
  return static_cast<std::uint32_t>(q);
}

inline float Reciprocal(std::uint32_t d) {
#if defined(__SSE2__)
  return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(static_cast<float>(d))));
#else
  return 1.0f / static_cast<float>(d);
#endif
}

}  // namespace blend_detail

[[gnu::always_inline]] inline Color32 BlendOver(const Color32& s, const Color32& d) {
  const std::uint32_t sa = s.a;
  if (sa == 255) return s;
  if (sa == 0) return d;
  const std::uint32_t da = d.a;
  const std::uint32_t inv = 255 - sa;
  if (da == 255) {
    // Opaque destination: A = 65025 and out.rgb = round((s·sa + d·(255 − sa)) / 255); a quotient by
    // 255 is never exactly halfway, so this is the same value as the general formula.
    auto channel = [&](std::uint32_t sc, std::uint32_t dc) {
      std::uint32_t t = sc * sa + dc * inv + 128u;
      return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
    };
    return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), 255};
  }
  const std::uint32_t srcWeight = sa * 255;  // both weights are in 1/65025 units
  const std::uint32_t dstWeight = da * inv;
  const std::uint32_t a = srcWeight + dstWeight;  // 255 <= A <= 65025 since sa > 0
  const std::uint32_t twiceA = 2 * a;
  const float reciprocal = blend_detail::Reciprocal(twiceA);
  auto channel = [&](std::uint32_t sc, std::uint32_t dc) {
    // round(n / A), halves up, is floor((2n + A) / 2A); 2n + A <= 511 × 65025 < 2^25.
    const std::uint32_t n = sc * srcWeight + dc * dstWeight;
    return static_cast<std::uint8_t>(blend_detail::Quotient(2 * n + a, twiceA, reciprocal));
  };
  // round(A / 255) = floor((2A + 255) / 510), a division by a constant.
  return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), static_cast<std::uint8_t>((twiceA + 255) / 510)};
}

inline Color32 BlendAdd(const Color32& s, const Color32& d) {
  auto channel = [&](std::uint8_t sc, std::uint8_t dc) {
    std::uint32_t v = std::uint32_t{dc} + MultiplyBytes(sc, s.a);
    return static_cast<std::uint8_t>(v > 255 ? 255 : v);
  };
  std::uint32_t a = std::uint32_t{d.a} + s.a;
  return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), static_cast<std::uint8_t>(a > 255 ? 255 : a)};
}

template <BlendMode Mode>
[[gnu::always_inline]] inline Color32 Blend(const Color32& src, const Color32& dst) {
  if constexpr (Mode == BlendMode::AlphaBlend)
    return BlendOver(src, dst);
  else if constexpr (Mode == BlendMode::Additive)
    return BlendAdd(src, dst);
  else
    return src;
}

inline Color32 BlendPixel(BlendMode mode, const Color32& src, const Color32& dst) {
  switch (mode) {
    case BlendMode::AlphaBlend:
      return BlendOver(src, dst);
    case BlendMode::Additive:
      return BlendAdd(src, dst);
    case BlendMode::Replace:
    default:
      return src;
  }
}

}  // namespace engine
