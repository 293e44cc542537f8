// The catalogue's picture cache on a 1024 × 1024 picture as a picture server sends it (a JPEG of a
// photo-like picture): the PNG encode that runs on the main thread before a downloaded picture is
// written (`PngCodec::EncodeFast`, as the cache calls it; counter "ours_ms", target under 16.7 ms,
// one frame), beside libpng's encode of the same pixels at its default settings in the same run
// (counter "ratio_to_libpng", target at most 1); and the decodes that run on a worker: the
// downloaded JPEG and the cached PNG.
#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image_codec.h"
#include "engine/render/jpeg_codec.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture2d.h"

namespace {

constexpr int kSide = 1024;

std::uint32_t Next(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

std::uint8_t Byte(double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0)); }

// Soft shapes and shading with a little grain, through a JPEG at quality 85, as a catalogue
// picture arrives.
const std::vector<std::uint8_t>& PictureJpeg() {
  static const std::vector<std::uint8_t> jpeg = [] {
    engine::ColorBuffer pixels(kSide, kSide);
    std::uint32_t seed = 11;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const double u = x / static_cast<double>(kSide);
        const double v = y / static_cast<double>(kSide);
        const double wave = std::sin(u * 9.0 + std::cos(v * 5.0) * 2.0) * 0.5 + 0.5;
        const double blob = std::exp(-((u - 0.6) * (u - 0.6) + (v - 0.4) * (v - 0.4)) * 12.0);
        const double grain = static_cast<double>(Next(seed) % 17) - 8.0;
        pixels.At(x, y) = engine::Color32(Byte(60 + 150 * wave + 40 * blob + grain), Byte(90 + 120 * v + grain),
                                          Byte(200 - 120 * blob + 30 * u + grain), 255);
      }
    std::string error;
    return engine::JpegCodec::Encode(pixels, 85, false, error);
  }();
  return jpeg;
}

// The downloaded picture as the cache holds it before its write: an RGB texture of the JPEG.
engine::Texture2D& Downloaded() {
  static engine::Texture2D texture = [] {
    engine::Texture2D t;
    t.LoadImage(PictureJpeg());
    return t;
  }();
  return texture;
}

struct PngBytes {
  std::vector<std::uint8_t> bytes;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<PngBytes*>(png_get_io_ptr(png));
  out->bytes.insert(out->bytes.end(), data, data + length);
}

// libpng with nothing but the picture set: its default compression level and filter choice.
bool LibpngDefaultEncode(const engine::ColorBuffer& pixels, bool withAlpha, PngBytes& out,
                         std::vector<std::uint8_t>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int channels = withAlpha ? 4 : 3;
  row.resize(static_cast<std::size_t>(pixels.width) * channels);
  for (int r = 0; r < pixels.height; ++r) {
    const engine::Color32* src = &pixels.At(0, pixels.height - 1 - r);
    for (int x = 0; x < pixels.width; ++x) {
      row[x * channels] = src[x].r;
      row[x * channels + 1] = src[x].g;
      row[x * channels + 2] = src[x].b;
      if (withAlpha) row[x * channels + 3] = src[x].a;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

void BM_MainThreadPngEncode1024(benchmark::State& state) {
  engine::Texture2D& texture = Downloaded();
  const bool withAlpha = texture.format() == engine::TextureFormat::RGBA8;
  double ours = 0;
  double peer = 0;
  double worstMs = 0;
  std::size_t ourBytes = 0;
  std::size_t peerBytes = 0;
  std::vector<std::uint8_t> row;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const std::vector<std::uint8_t> png = engine::PngCodec::EncodeFast(texture.texels(), withAlpha, error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(png.data());
    ours += seconds;
    worstMs = std::max(worstMs, seconds * 1000);
    ourBytes = png.size();

    state.PauseTiming();
    PngBytes reference;
    const auto peerStart = std::chrono::steady_clock::now();
    if (!LibpngDefaultEncode(texture.texels(), withAlpha, reference, row)) state.SkipWithError("libpng failed");
    peer += std::chrono::duration<double>(std::chrono::steady_clock::now() - peerStart).count();
    peerBytes = reference.bytes.size();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n * 1000;
  state.counters["worst_ms"] = worstMs;
  state.counters["libpng_ms"] = peer / n * 1000;
  state.counters["ratio_to_libpng"] = peer > 0 ? ours / peer : 0;
  state.counters["ours_kb"] = static_cast<double>(ourBytes) / 1024;
  state.counters["libpng_kb"] = static_cast<double>(peerBytes) / 1024;
}
BENCHMARK(BM_MainThreadPngEncode1024)->Unit(benchmark::kMillisecond)->Iterations(30);

// The worker's decode of a downloaded JPEG (argument 0) and of the cached PNG (argument 1).
void BM_WorkerDecode1024(benchmark::State& state) {
  std::string error;
  const std::vector<std::uint8_t> bytes =
      state.range(0) == 0 ? PictureJpeg() : engine::PngCodec::EncodeFast(Downloaded().texels(), false, error);
  for (auto _ : state) {
    engine::PngImage image;
    std::string error;
    if (!engine::ImageCodec::Decode(bytes, image, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(image.pixels.pixels.data());
  }
  state.SetLabel(state.range(0) == 0 ? "downloaded JPEG" : "cached PNG");
}
BENCHMARK(BM_WorkerDecode1024)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
