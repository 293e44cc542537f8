/*
 * Tells PNG from JPEG by signature bytes and passes the data to the matching codec, whose result
 * and error text are returned unchanged.
 */
#include "engine/render/image_codec.h"

#include <png.h>

#include "engine/render/jpeg_codec.h"

namespace engine {

bool ImageCodec::IsPng(std::span<const std::uint8_t> data) {
  return data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0;
}

bool ImageCodec::IsJpeg(std::span<const std::uint8_t> data) {
  // The size test comes first, so shorter data is rejected unread.
  return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool ImageCodec::Decode(std::span<const std::uint8_t> data, PngImage& out, std::string& error) {
  if (IsJpeg(data)) return JpegCodec::Decode(data, out, error);
  if (IsPng(data)) return PngCodec::Decode(data, out, error);
  error = "neither PNG nor JPEG data";
  return false;
}

}  // namespace engine
