#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/render/png_codec.h"

namespace engine {

// The picture formats the engine reads, told apart by their first bytes.
class ImageCodec {
 public:
  static bool IsPng(std::span<const std::uint8_t> data);
  static bool IsJpeg(std::span<const std::uint8_t> data);
  // PNG or JPEG; false, with the reason in `error`, for anything else or damaged data.
  static bool Decode(std::span<const std::uint8_t> data, PngImage& out, std::string& error);
};

}  // namespace engine
