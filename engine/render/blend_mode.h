#pragma once

#include "engine/render/pixel_color.h"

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

PixelColor32 BlendPixel(BlendMode mode, const PixelColor32& src, const PixelColor32& dst);

}  // namespace engine
