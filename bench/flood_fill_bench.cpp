// The fill colouring layer's fill beside its peers, on the same picture in the same run.
//
// BM_FloodFill/<side>: one whole fill of a side × side picture whose white inside is enclosed by a
// dark frame 1/32 of the side wide (about 3.5 M pixels at 2048, 0.9 M at 1024), run step by step
// the way the layer runs it (9000 pixels a step) into the picture's pixels and its texture. Each
// iteration also fills the same picture with OpenCV's 4-connected cv::floodFill (the RGBA pixels as
// one 32-bit channel, exact match). Counters: fill_ms (ours), opencv_ms, ratio_vs_opencv (ours /
// OpenCV, lower is better), worst_step_ms (the slowest 9000-pixel step), peak_queue (points) and
// filled (pixels).
// BM_FloodFillOpenCV/<side>: OpenCV's side alone.
// BM_FloodFillMemset/<side>: the floor: one memset of the picture's bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "engine/random_source.h"
#include "engine/render/texture2d.h"
#include "templates/dressup/flood_fill.h"

namespace {

using Clock = std::chrono::steady_clock;
const engine::Color kTarget{0.8f, 0.2f, 0.4f, 1};  // (204, 51, 102)

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::vector<engine::Color32> Picture(int side) {
  const int frame = side / 32;
  std::vector<engine::Color32> pixels(static_cast<std::size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool inside = x >= frame && x < side - frame && y >= frame && y < side - frame;
      pixels[static_cast<std::size_t>(y) * side + x] =
          inside ? engine::Color32(255, 255, 255, 255) : engine::Color32(20, 20, 20, 255);
    }
  return pixels;
}

struct OursSide {
  std::vector<engine::Color32> original;
  std::unique_ptr<engine::Texture2D> texture;
  Vantor::FillCanvas canvas;
  engine::RandomSource random{1};
  double worstStep = 0;
  std::size_t peakQueue = 0;
  int filled = 0;

  explicit OursSide(int side) : original(Picture(side)), texture(std::make_unique<engine::Texture2D>(side, side)) {
    canvas.width = canvas.height = side;
    canvas.texture = texture.get();
  }
  void Reset() {
    canvas.bytes = original;
    texture->SetPixels32(original);
  }
  void Fill() {
    Vantor::FloodFill fill(canvas.width / 2, canvas.height / 2, kTarget, 3);
    for (bool over = false; !over;) {
      const auto t0 = Clock::now();
      over = fill.Step(canvas, random);
      worstStep = std::max(worstStep, Milliseconds(Clock::now() - t0));
    }
    peakQueue = std::max(peakQueue, fill.peakQueue());
    filled = fill.filled();
  }
};

struct OpenCvSide {
  cv::Mat original, image;
  explicit OpenCvSide(int side) : original(side, side, CV_32SC1) {
    const auto pixels = Picture(side);
    std::memcpy(original.data, pixels.data(), pixels.size() * 4);
  }
  void Reset() { original.copyTo(image); }
  void Fill() {
    const engine::Color32 c = engine::ToColor32(kTarget);
    std::int32_t value = 0;
    std::memcpy(&value, &c, 4);
    cv::floodFill(image, cv::Point(image.cols / 2, image.rows / 2), cv::Scalar(value), nullptr, cv::Scalar(0),
                  cv::Scalar(0), 4);
  }
};

void BM_FloodFill(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  OursSide ours(side);
  OpenCvSide peer(side);
  double oursMs = 0, theirsMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ours.Reset();
    peer.Reset();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    ours.Fill();
    const auto t1 = Clock::now();
    peer.Fill();
    const auto t2 = Clock::now();
    oursMs += Milliseconds(t1 - t0);
    theirsMs += Milliseconds(t2 - t1);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["fill_ms"] = oursMs / n;
  state.counters["opencv_ms"] = theirsMs / n;
  state.counters["ratio_vs_opencv"] = oursMs / theirsMs;
  state.counters["worst_step_ms"] = ours.worstStep;
  state.counters["peak_queue"] = static_cast<double>(ours.peakQueue);
  state.counters["filled"] = ours.filled;
}

void BM_FloodFillOpenCV(benchmark::State& state) {
  OpenCvSide peer(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    peer.Reset();
    state.ResumeTiming();
    peer.Fill();
    benchmark::ClobberMemory();
  }
}

void BM_FloodFillMemset(benchmark::State& state) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)) * static_cast<std::size_t>(state.range(0)) *
                                  4);
  for (auto _ : state) {
    std::memset(bytes.data(), 0x5a, bytes.size());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_FloodFill)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_FloodFillOpenCV)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodFillMemset)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
