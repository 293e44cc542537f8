#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/color_buffer.h"

namespace engine {

// A picture read from or written to PNG: 8-bit RGBA pixels, row 0 at the bottom (PNG files store the
// top row first; the codec flips), and whether the file carried alpha.
struct PngImage {
  ColorBuffer pixels;
  bool hasAlpha = true;
};

// PNG reading and writing through libpng.
//
// Decoding accepts every PNG colour type and bit depth: palette, gray and 16-bit images are
// converted to 8 bits per channel (16-bit samples scaled, not truncated); transparency chunks become
// alpha. Files without alpha decode with alpha 255 and hasAlpha false.
//
// Empty pictures: PNG cannot hold a 0 × 0 image, so a 0 × 0 picture is written as a 1 × 1 fully
// transparent PNG carrying a private ancillary chunk "zeRo" (8 bytes: width 0 and height 0, big
// endian). Any viewer shows it as one transparent pixel; Decode reads it back as 0 × 0.
class PngCodec {
 public:
  // False, with the reason in `error`, for damaged or truncated data; never throws or aborts.
  static bool Decode(std::span<const std::uint8_t> data, PngImage& out, std::string& error);

  // Writes RGBA (withAlpha) or RGB. An empty vector, with `error` set, if libpng fails.
  static std::vector<std::uint8_t> Encode(const ColorBuffer& pixels, bool withAlpha, std::string& error);
  static std::vector<std::uint8_t> Encode(const ColorBuffer& pixels, bool withAlpha);

  // The same picture for a frame's budget: rows filtered "up" and deflated in bands side by side on
  // the rasteriser's threads (run-length matches only), joined into one stream. Files about a
  // quarter larger than Encode's for photos, in a fraction of its time; the bytes do not depend on
  // how many threads ran. Empty pictures are written as Encode writes them.
  static std::vector<std::uint8_t> EncodeFast(const ColorBuffer& pixels, bool withAlpha, std::string& error);
};

}  // namespace engine
