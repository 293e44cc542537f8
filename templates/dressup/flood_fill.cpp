/*
 * Spreads a colour from a start pixel through a first-in first-out queue and pauses after a fixed
 * number of coloured pixels. Step picks the byte or the float view of the canvas, and Run works on
 * either through the same three calls: IsTarget, Takes and Colour. The queue and the counters live
 * in the FloodFill object, so calling Step again resumes where it paused; the caller repeats it
 * until it returns true.
 */
#include "templates/dressup/flood_fill.h"

#include <array>

#include "engine/render/color_bytes.h"

namespace Vantor {

namespace {

std::uint64_t Pack(int x, int y) {
  return static_cast<std::uint32_t>(x) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) << 32);
}

// Whether a channel read from a byte is above 0.2, as the float test sees it.
constexpr float kDark = 0.2f;
const std::array<bool, 256>& LitBytes() {
  static const std::array<bool, 256> lit = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 256; ++b)
      t[static_cast<std::size_t>(b)] = engine::ByteToChannel(static_cast<std::uint8_t>(b)) > kDark;
    return t;
  }();
  return lit;
}

// A colour whose channels are each exactly a byte over 255.
bool IsBytes(const engine::Color& c) {
  for (float v : {c.r, c.g, c.b, c.a})
    if (engine::ByteToChannel(engine::ChannelToByte(v)) != v) return false;
  return true;
}

// The copy as bytes: equal bytes are equal colours (two byte colours that differ are far above the
// equality's 1e-10 apart).
struct BytePixels {
  engine::Color32* data;
  engine::Color32 target;
  engine::Texture2D* texture;
  const std::array<bool, 256>& lit = LitBytes();

  bool IsTarget(std::size_t i) const { return data[i] == target; }
  bool Takes(std::size_t i) const {
    const engine::Color32 c = data[i];
    return c != target && (lit[c.r] || lit[c.g] || lit[c.b]);
  }
  void Colour(std::size_t i, int x, int y) {
    data[i] = target;
    if (texture) texture->SetPixel32(x, y, target);
  }
};

struct FloatPixels {
  engine::Color* data;
  engine::Color target;
  engine::Texture2D* texture;

  bool IsTarget(std::size_t i) const { return data[i] == target; }
  bool Takes(std::size_t i) const {
    const engine::Color& c = data[i];
    return c != target && (c.r > kDark || c.g > kDark || c.b > kDark);
  }
  void Colour(std::size_t i, int x, int y) {
    data[i] = target;
    if (texture) texture->SetPixel(x, y, target);
  }
};

}  // namespace

void FillCanvas::UseFloats() {
  // A second conversion would overwrite the float colours with stale bytes.
  if (useFloats) return;
  floats.resize(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) floats[i] = engine::ToColor(bytes[i]);
  useFloats = true;
}

void FloodFill::Queue::Grow() {
  std::vector<std::uint64_t> bigger(ring_.size() * 2);
  // Unrolls the ring so that the oldest point lands at index 0. Doubling keeps the size a power of
  // two, which the index masks rely on.
  for (std::size_t i = 0; i < size_; ++i) bigger[i] = ring_[(head_ + i) & (ring_.size() - 1)];
  ring_ = std::move(bigger);
  head_ = 0;
}

FloodFill::FloodFill(int x, int y, const engine::Color& target, int reach) : target_(target), reach_(reach) {
  // Pushed untested, so the start must lie in the picture; a dark start pixel is coloured too.
  queue_.Push(Pack(x, y));
}

bool FloodFill::Step(FillCanvas& canvas, engine::RandomSource& random) {
  if (over_) return true;
  if (!canvas.useFloats && !IsBytes(target_)) canvas.UseFloats();
  if (canvas.useFloats) {
    FloatPixels pixels{canvas.floats.data(), target_, canvas.texture};
    over_ = Run(canvas, pixels, random);
  } else {
    BytePixels pixels{canvas.bytes.data(), engine::ToColor32(target_), canvas.texture};
    over_ = Run(canvas, pixels, random);
  }
  return over_;
}

template <class Pixels>
bool FloodFill::Run(FillCanvas& canvas, Pixels& pixels, engine::RandomSource& random) {
  const int w = canvas.width, h = canvas.height;
  const std::size_t limit = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  engine::RandomSource::Hold draws(random);
  auto offer = [&](int x, int y) {
    // A negative coordinate turns into a huge unsigned value, so one comparison per axis covers
    // both edges.
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(w) || static_cast<unsigned>(y) >= static_cast<unsigned>(h))
      return;
    if (!pixels.Takes(static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(w))) return;
    queue_.Push(Pack(x, y));
  };
  while (queue_.size() > 0) {
    const std::uint64_t p = queue_.Pop();
    if (queue_.size() > limit) {
      stopped_ = true;
      return true;
    }
    const int x = static_cast<int>(static_cast<std::uint32_t>(p));
    const int y = static_cast<int>(static_cast<std::uint32_t>(p >> 32));
    const std::size_t i = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    if (pixels.IsTarget(i)) continue;
    pixels.Colour(i, x, y);
    // Separate locals fix the order of the draws, which C++ leaves open between the arguments of
    // one call.
    const int a = draws.Range(-reach_, reach_);
    const int b = draws.Range(-reach_, reach_);
    const int c = draws.Range(-reach_, reach_);
    const int d = draws.Range(-reach_, reach_);
    offer(x + 1, y);
    offer(x - 1, y);
    offer(x, y + 1);
    offer(x, y - 1);
    offer(x + a, y + b);
    offer(x + c, y);
    offer(x, y + d);
    if (queue_.size() > peak_) peak_ = queue_.size();
    // `filled_` runs on across steps: an area of 20000 pixels pauses at 9000 and 18000 and ends in
    // the third step.
    if (++filled_ % kPixelsPerStep == 0) return false;
  }
  return true;
}

}  // namespace Vantor
