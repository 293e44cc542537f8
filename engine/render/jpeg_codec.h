#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/png_codec.h"

namespace engine {

// JPEG reading through libjpeg: colour and gray baseline or progressive files decode to 8-bit RGBA
// (alpha 255, hasAlpha false), row 0 at the bottom as every picture of the engine.
class JpegCodec {
 public:
  // False, with the reason in `error`, for damaged, truncated or unsupported (CMYK) data; never
  // throws or aborts.
  static bool Decode(std::span<const std::uint8_t> data, PngImage& out, std::string& error);
  // Baseline colour JPEG of the pixels (alpha dropped) at `quality` 1..100, as a picture server
  // sends it; gray (the pixels' luma) when `gray`. Empty, with `error` set, when libjpeg fails.
  static std::vector<std::uint8_t> Encode(const ColorBuffer& pixels, int quality, bool gray, std::string& error);
};

}  // namespace engine
