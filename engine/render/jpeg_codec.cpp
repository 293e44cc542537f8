/*
 * Converts between JPEG data and the engine's bottom-up pixel buffers with libjpeg. Decode and
 * Encode own the libjpeg struct, the error manager and the buffers, while DecodeInto and
 * EncodeFrom make the calls that can fail. A libjpeg error jumps from OnError back to the setjmp
 * in those helpers, which then return false, so the public methods destroy the libjpeg struct on
 * success and failure alike.
 */
#include "engine/render/jpeg_codec.h"

#include "engine/render/image_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace engine {
namespace {

constexpr JDIMENSION kMaxSide = 16384;

// libjpeg's error manager with the way out of a failed decode; the message is kept for the caller.
struct ErrorManager {
  // Must stay the first member: OnError casts the jpeg_error_mgr pointer back to the whole
  // ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf exit;
  char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which would end the process. It must not return, because
// libjpeg cannot go on after an error.
[[noreturn]] void OnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->exit, 1);
}

void OnMessage(j_common_ptr, int) {}

// The libjpeg part of decoding. Only plain data lives in this frame across setjmp.
bool DecodeInto(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const std::uint8_t> data, PngImage& out,
                std::string& error) {
  // Has to be set before the first libjpeg call, since creating the struct can already fail.
  if (setjmp(errors.exit)) {
    error = errors.message;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
    error = "CMYK JPEG is not supported";
    return false;
  }
  if (info.image_width > kMaxSide || info.image_height > kMaxSide) {
    error = "image too large";
    return false;
  }
  // Set after the header is read, because that step fills in default output settings. This format
  // gives four bytes per pixel with alpha 255, so rows decode straight into Color32 storage.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width);
  const int height = static_cast<int>(info.output_height);
  out.pixels = ColorBuffer(width, height);
  out.hasAlpha = false;
  while (info.output_scanline < info.output_height) {
    // JPEG rows run top to bottom; ours bottom to top.
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&out.pixels.At(0, height - 1 - static_cast<int>(info.output_scanline)));
    // Advances output_scanline, which ends the loop; with height 3, scanlines 0, 1, 2 land in rows
    // 2, 1, 0.
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

bool EncodeFrom(jpeg_compress_struct& info, ErrorManager& errors, const ColorBuffer& pixels, int quality, bool gray,
                unsigned char*& buffer, unsigned long& size, std::vector<std::uint8_t>& row, std::string& error) {
  if (setjmp(errors.exit)) {
    error = errors.message;
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(pixels.width);
  info.image_height = static_cast<JDIMENSION>(pixels.height);
  info.input_components = gray ? 1 : 3;
  info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  // Needs in_color_space to be set already, as the defaults depend on it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  row.resize(static_cast<std::size_t>(pixels.width) * 3);
  while (info.next_scanline < info.image_height) {
    const Color32* src = &pixels.At(0, pixels.height - 1 - static_cast<int>(info.next_scanline));
    for (int x = 0; x < pixels.width; ++x) {
      if (gray) {
        // Integer luma: the weights add up to 1000 and the 500 rounds to nearest, so pure red
        // (255, 0, 0) gives 76745 / 1000 = 76.
        row[x] = static_cast<std::uint8_t>((299 * src[x].r + 587 * src[x].g + 114 * src[x].b + 500) / 1000);
      } else {
        row[x * 3] = src[x].r;
        row[x * 3 + 1] = src[x].g;
        row[x * 3 + 2] = src[x].b;
      }
    }
    JSAMPROW rows = row.data();
    jpeg_write_scanlines(&info, &rows, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> JpegCodec::Encode(const ColorBuffer& pixels, int quality, bool gray, std::string& error) {
  if (pixels.width <= 0 || pixels.height <= 0) {
    error = "JPEG cannot hold an empty picture";
    return {};
  }
  jpeg_compress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = OnMessage;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<std::uint8_t> row;
  const bool ok = EncodeFrom(info, errors, pixels, quality, gray, buffer, size, row, error);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> out;
  if (ok) out.assign(buffer, buffer + size);
  // jpeg_mem_dest allocates with malloc, so the buffer is released with free, not delete.
  std::free(buffer);
  return out;
}

bool JpegCodec::Decode(std::span<const std::uint8_t> data, PngImage& out, std::string& error) {
  if (!ImageCodec::IsJpeg(data)) {
    error = "not a JPEG file";
    return false;
  }
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = OnMessage;
  // Decoded into a local first, so a failure leaves the caller's `out` untouched.
  PngImage image;
  const bool ok = DecodeInto(info, errors, data, image, error);
  jpeg_destroy_decompress(&info);
  if (!ok) return false;
  out = std::move(image);
  return true;
}

}  // namespace engine
