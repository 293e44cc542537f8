#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/color_bytes.h"

namespace engine {

// Sets n pixels to one colour, sixteen bytes at a time.
inline void FillPixels(Color32* pixels, std::size_t n, Color32 c) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(std::bit_cast<int>(c));
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), four);
#endif
  for (; i < n; ++i) pixels[i] = c;
}

// A block of 8-bit RGBA pixels. Row 0 is the bottom row; pixel (x, y) is at index x + y × width.
struct ColorBuffer {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;

  ColorBuffer() = default;
  ColorBuffer(int w, int h, Color32 fill = kClear32)
      : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
        pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Color32& At(int x, int y) {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  const Color32& At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  void Fill(Color32 c) { FillPixels(pixels.data(), pixels.size(), c); }
};

}  // namespace engine
