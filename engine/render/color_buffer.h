#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/color_bytes.h"

namespace engine {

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
  void Fill(Color32 c) { std::fill(pixels.begin(), pixels.end(), c); }
};

}  // namespace engine
