/*
 * Reads and writes PNG data for bottom-up pixel buffers. Decode and Encode drive libpng through
 * callbacks that share one CodecState, and an error jumps back to the setjmp in DecodeInto or
 * EncodeFrom, which return false so that the caller can free the libpng structs. EncodeFast builds
 * the file by hand instead: it compresses bands of rows in parallel, joins them into one zlib
 * stream and wraps that in chunks. An empty picture goes through Encode, which stores a marked 1×1
 * image that Decode turns back into an empty one.
 */
#include "engine/render/png_codec.h"

#include <png.h>

#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "engine/render/raster_threads.h"

namespace engine {
namespace {

// Marks a stored empty picture, since PNG does not allow a width or height of 0. The lower-case
// first letter makes the chunk ancillary, so other readers may skip it.
constexpr const char* kEmptyChunkName = "zeRo";

// Everything libpng's callbacks touch lives here, outside the frames that longjmp unwinds.
struct CodecState {
  std::span<const std::uint8_t> input;
  std::size_t offset = 0;
  std::vector<std::uint8_t> output;
  std::string error;
  bool emptyMarker = false;
};

CodecState& StateOf(png_structp png) { return *static_cast<CodecState*>(png_get_error_ptr(png)); }

// Saves the message before jumping, because the jump abandons the frames in between. libpng
// requires that an error handler does not return.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  StateOf(png).error = message ? message : "png error";
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep dest, png_size_t length) {
  auto& state = *static_cast<CodecState*>(png_get_io_ptr(png));
  if (state.offset + length > state.input.size()) png_error(png, "unexpected end of data");
  std::memcpy(dest, state.input.data() + state.offset, length);
  state.offset += length;
}

void WriteBytes(png_structp png, png_bytep src, png_size_t length) {
  auto& state = *static_cast<CodecState*>(png_get_io_ptr(png));
  state.output.insert(state.output.end(), src, src + length);
}

void FlushBytes(png_structp) {}

int ReadPrivateChunk(png_structp png, png_unknown_chunkp chunk) {
  auto& state = *static_cast<CodecState*>(png_get_user_chunk_ptr(png));
  if (std::memcmp(chunk->name, kEmptyChunkName, 4) == 0) state.emptyMarker = true;
  return 1;  // handled (unknown chunks are ignored)
}

// The libpng part of decoding. Only plain data lives in this frame across setjmp.
bool DecodeInto(CodecState& state, png_structp png, png_infop info, PngImage& out,
                std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;

  // Both callbacks must be set before png_read_info, which already pulls bytes and may meet the
  // marker chunk.
  png_set_read_fn(png, &state, ReadBytes);
  png_set_read_user_chunk_fn(png, &state, ReadPrivateChunk);
  png_read_info(png, info);

  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colorType = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
  if (width > 16384 || height > 16384) png_error(png, "image too large");

  // Transparency may come from a tRNS chunk as well as from an alpha channel, so a palette picture
  // can have alpha too.
  bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // The transforms below turn the various colour types and depths into 8-bit RGBA. A 4-bit gray
  // picture without tRNS, for instance, is expanded to 8 bits, spread to RGB and given alpha 255
  // as filler.
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Rows are written straight into Color32 storage, so a row must be exactly four bytes per pixel;
  // another size would overrun it or leave gaps.
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unexpected row layout");

  out.hasAlpha = hasAlpha;
  out.pixels = ColorBuffer(static_cast<int>(width), static_cast<int>(height));
  rows.resize(height);
  for (png_uint_32 r = 0; r < height; ++r) {
    // PNG rows run top to bottom; ours bottom to top.
    rows[r] = reinterpret_cast<png_bytep>(&out.pixels.At(0, static_cast<int>(height - 1 - r)));
  }
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

// The libpng part of encoding. `rowBytes` belongs to the caller, so that it is destroyed normally
// when an error jumps out of libpng.
bool EncodeFrom(CodecState& state, png_structp png, png_infop info, const ColorBuffer& pixels, bool withAlpha,
                std::vector<std::uint8_t>& rowBytes) {
  if (setjmp(png_jmpbuf(png))) return false;

  bool empty = pixels.width <= 0 || pixels.height <= 0;
  // An empty picture is written as one zero-filled pixel plus the marker chunk.
  png_uint_32 width = empty ? 1 : static_cast<png_uint_32>(pixels.width);
  png_uint_32 height = empty ? 1 : static_cast<png_uint_32>(pixels.height);
  int channels = withAlpha ? 4 : 3;

  png_set_write_fn(png, &state, WriteBytes, FlushBytes);
  png_set_IHDR(png, info, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Fast settings: pictures are encoded on the main thread (photos, snapshots).
  png_set_compression_level(png, 2);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);

  png_unknown_chunk marker;
  std::uint8_t markerData[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  if (empty) {
    std::memset(&marker, 0, sizeof(marker));
    // Five bytes, to include the terminating zero that libpng expects in a chunk name.
    std::memcpy(marker.name, kEmptyChunkName, 5);
    marker.data = markerData;
    marker.size = sizeof(markerData);
    marker.location = PNG_HAVE_IHDR;
    // Tells libpng to keep this chunk when writing. Both calls come before png_write_info, which
    // puts the chunk out after the header.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, reinterpret_cast<png_const_bytep>(kEmptyChunkName), 1);
    png_set_unknown_chunks(png, info, &marker, 1);
  }
  png_write_info(png, info);

  // The zeros are what the empty picture's single row consists of, since the loop then copies
  // nothing.
  rowBytes.assign(static_cast<std::size_t>(width) * channels, 0);
  for (png_uint_32 r = 0; r < height; ++r) {
    if (!empty) {
      const Color32* src = &pixels.At(0, static_cast<int>(height - 1 - r));
      std::uint8_t* dst = rowBytes.data();
      if (withAlpha) {
        std::memcpy(dst, src, static_cast<std::size_t>(width) * 4);
      } else {
        for (png_uint_32 x = 0; x < width; ++x) {
          dst[x * 3] = src[x].r;
          dst[x * 3 + 1] = src[x].g;
          dst[x * 3 + 2] = src[x].b;
        }
      }
    }
    png_write_row(png, rowBytes.data());
  }
  png_write_end(png, info);
  return true;
}

constexpr int kFastBands = 8;
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t length) {
  PutBigEndian(out, static_cast<std::uint32_t>(length));
  // The checksum covers type and data but not the length, so `start` is taken after the length is
  // written.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (length > 0) out.insert(out.end(), data, data + length);
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// One band of rows, filtered and deflated as a piece of the whole stream: every band but the last
// ends byte-aligned and open (sync flush), the last one closes the stream.
struct FastBand {
  int firstRow = 0;
  int rowCount = 0;
  bool last = false;
  std::vector<std::uint8_t> deflated;
  // Checksum of this band's filtered bytes, later joined with the others by adler32_combine; 1 is
  // the value for no data.
  uLong adler = 1;
  std::size_t rawLength = 0;
  bool ok = false;
};

// May run for several bands at once: it reads the shared pixels and writes only its own band. An
// early return leaves `ok` false, which EncodeFast reports as a failure.
void EncodeBand(const ColorBuffer& pixels, int channels, FastBand& band) {
  const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * channels;
  std::vector<std::uint8_t> raw((rowBytes + 1) * band.rowCount);
  std::vector<std::uint8_t> current(rowBytes);
  std::vector<std::uint8_t> above(rowBytes, 0);
  const auto rowOf = [&](int fileRow, std::vector<std::uint8_t>& into) {
    // File rows run top to bottom; ours bottom to top.
    const Color32* src = &pixels.At(0, pixels.height - 1 - fileRow);
    if (channels == 4) {
      std::memcpy(into.data(), src, rowBytes);
      return;
    }
    for (int x = 0; x < pixels.width; ++x) {
      into[x * 3] = src[x].r;
      into[x * 3 + 1] = src[x].g;
      into[x * 3 + 2] = src[x].b;
    }
  };
  // The up filter subtracts the row above, even when that row belongs to the previous band. The
  // picture's first row is filtered against zeros.
  if (band.firstRow > 0) rowOf(band.firstRow - 1, above);
  std::uint8_t* out = raw.data();
  for (int r = 0; r < band.rowCount; ++r) {
    rowOf(band.firstRow + r, current);
    *out++ = 2;  // filter "up"
    // Differences wrap modulo 256: 10 below 250 is stored as 16, and a reader gets 250 + 16 = 266,
    // which wraps to 10.
    for (std::size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<std::uint8_t>(current[i] - above[i]);
    out += rowBytes;
    std::swap(current, above);
  }
  band.rawLength = raw.size();
  band.adler = adler32(1, raw.data(), static_cast<uInt>(raw.size()));

  z_stream stream{};
  // Negative window bits give raw deflate without header or checksum, which EncodeFast adds once
  // for the joined stream. Each band starts with an empty window, so it refers to no bytes of
  // another band.
  if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
  band.deflated.resize(deflateBound(&stream, static_cast<uLong>(raw.size())) + 16);
  stream.next_in = raw.data();
  stream.avail_in = static_cast<uInt>(raw.size());
  stream.next_out = band.deflated.data();
  stream.avail_out = static_cast<uInt>(band.deflated.size());
  const int result = deflate(&stream, band.last ? Z_FINISH : Z_SYNC_FLUSH);
  // A flush that filled the output would be cut short; the bound leaves room for its marker.
  band.ok = (band.last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0) && stream.avail_out > 0;
  band.deflated.resize(stream.total_out);
  deflateEnd(&stream);
}

}  // namespace

std::vector<std::uint8_t> PngCodec::EncodeFast(const ColorBuffer& pixels, bool withAlpha, std::string& error) {
  if (pixels.width <= 0 || pixels.height <= 0) return Encode(pixels, withAlpha, error);
  const int channels = withAlpha ? 4 : 3;
  // No more bands than rows, so no band is empty.
  const int bandCount = std::min(kFastBands, pixels.height);
  std::vector<FastBand> bands(static_cast<std::size_t>(bandCount));
  for (int b = 0; b < bandCount; ++b) {
    // Integer division spreads the remainder: 10 rows in 8 bands start at 0, 1, 2, 3, 5, 6, 7 and
    // 8, and each band ends where the next begins.
    bands[b].firstRow = pixels.height * b / bandCount;
    bands[b].rowCount = pixels.height * (b + 1) / bandCount - bands[b].firstRow;
    bands[b].last = b == bandCount - 1;
  }
  try {
    RasterThreads::Shared().Run(bandCount, [&](int b) { EncodeBand(pixels, channels, bands[b]); });
  } catch (const std::exception& e) {
    error = std::string("PNG encoding failed: ") + e.what();
    return {};
  }

  // Two header bytes and four checksum bytes frame the bands.
  std::size_t deflatedLength = 2 + 4;
  uLong adler = 1;
  for (const FastBand& band : bands) {
    if (!band.ok) {
      error = "PNG encoding failed: deflate";
      return {};
    }
    deflatedLength += band.deflated.size();
    // Combining in band order gives the checksum of the whole filtered data without reading it
    // again.
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawLength));
  }
  std::vector<std::uint8_t> idat;
  idat.reserve(deflatedLength);
  idat.push_back(0x78);  // deflate, 32 KiB window
  idat.push_back(0x01);  // fastest, no dictionary (0x7801 is a multiple of 31)
  for (const FastBand& band : bands) idat.insert(idat.end(), band.deflated.begin(), band.deflated.end());
  PutBigEndian(idat, static_cast<std::uint32_t>(adler));

  std::uint8_t header[13];
  const std::uint32_t size[2] = {static_cast<std::uint32_t>(pixels.width), static_cast<std::uint32_t>(pixels.height)};
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 4; ++k) header[i * 4 + k] = static_cast<std::uint8_t>(size[i] >> (24 - 8 * k));
  header[8] = 8;                             // bits per sample
  header[9] = withAlpha ? 6 : 2;             // RGBA or RGB
  header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, no interlace

  std::vector<std::uint8_t> out;
  // Signature and chunk framing take 57 bytes (8 + 25 + 12 + 12), so 64 extra avoid a
  // reallocation.
  out.reserve(idat.size() + 64);
  out.insert(out.end(), kSignature, kSignature + 8);
  PutChunk(out, "IHDR", header, sizeof header);
  PutChunk(out, "IDAT", idat.data(), idat.size());
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

bool PngCodec::Decode(std::span<const std::uint8_t> data, PngImage& out, std::string& error) {
  if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  CodecState state;
  state.input = data;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  if (!png) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  PngImage image;
  std::vector<png_bytep> rows;
  bool ok = DecodeInto(state, png, info, image, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    error = state.error.empty() ? "damaged PNG data" : state.error;
    return false;
  }
  // Both conditions are needed, so that a marker chunk in a larger picture does not discard its
  // pixels.
  if (state.emptyMarker && image.pixels.width == 1 && image.pixels.height == 1) image.pixels = ColorBuffer();
  out = std::move(image);
  return true;
}

std::vector<std::uint8_t> PngCodec::Encode(const ColorBuffer& pixels, bool withAlpha, std::string& error) {
  CodecState state;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  if (!png) {
    error = "out of memory";
    return {};
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return {};
  }
  std::vector<std::uint8_t> rowBytes;
  bool ok = EncodeFrom(state, png, info, pixels, withAlpha, rowBytes);
  // Runs after success and failure alike; the output bytes are held in `state`, not in the png
  // struct.
  png_destroy_write_struct(&png, &info);
  if (!ok) {
    error = state.error.empty() ? "PNG encoding failed" : state.error;
    return {};
  }
  return std::move(state.output);
}

std::vector<std::uint8_t> PngCodec::Encode(const ColorBuffer& pixels, bool withAlpha) {
  std::string ignored;
  return Encode(pixels, withAlpha, ignored);
}

}  // namespace engine
