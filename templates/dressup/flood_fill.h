#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/random_source.h"
#include "engine/render/texture2d.h"

namespace Vantor {

// The pixels a fill reads and writes: a picture's CPU copy, row by row from the bottom (index
// x + y × width), and the texture that shows it. The copy is bytes while every colour written into
// it came from bytes; `floats` (same layout) takes over, and `bytes` is no longer read, once a
// colour that is no byte is filled.
struct FillCanvas {
  int width = 0;
  int height = 0;
  std::vector<engine::Color32> bytes;
  std::vector<engine::Color> floats;
  bool useFloats = false;
  engine::Texture2D* texture = nullptr;

  // The colour of the copy at an index.
  engine::Color At(std::size_t i) const { return useFloats ? floats[i] : engine::Color(bytes[i]); }
  // Moves the copy to floats (once).
  void UseFloats();
};

// One fill of an area from a pixel with a colour. Each filled pixel queues its four neighbours and
// three random jumps of up to `reach` pixels, which let the colour cross narrow gaps; a candidate
// is queued when it lies in the picture, is not yet the colour and is not dark (red, green and blue
// all at 0.2 or less: the outlines). A point may be queued many times; the first time it comes out
// of the queue not yet coloured, it is coloured. The fill runs in steps of 9000 coloured pixels, so
// that a large area spreads over several frames.
class FloodFill {
 public:
  static constexpr int kPixelsPerStep = 9000;

  FloodFill(int x, int y, const engine::Color& target, int reach);

  // Colours pixels until the next multiple of 9000 coloured pixels, the end, or the stop (the queue
  // outgrew the picture); true when the fill is over.
  bool Step(FillCanvas& canvas, engine::RandomSource& random);

  int filled() const { return filled_; }
  std::size_t peakQueue() const { return peak_; }
  bool stopped() const { return stopped_; }

 private:
  // A first-in first-out ring of packed points (x in the low half, y in the high) that grows.
  class Queue {
   public:
    Queue() : ring_(1024) {}
    void Push(std::uint64_t p) {
      if (size_ == ring_.size()) Grow();
      ring_[(head_ + size_) & (ring_.size() - 1)] = p;
      ++size_;
    }
    std::uint64_t Pop() {
      const std::uint64_t p = ring_[head_];
      head_ = (head_ + 1) & (ring_.size() - 1);
      --size_;
      return p;
    }
    std::size_t size() const { return size_; }

   private:
    void Grow();
    std::vector<std::uint64_t> ring_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
  };

  template <class Pixels>
  bool Run(FillCanvas& canvas, Pixels& pixels, engine::RandomSource& random);

  engine::Color target_;
  int reach_;
  Queue queue_;
  int filled_ = 0;
  std::size_t peak_ = 1;
  bool stopped_ = false;
  bool over_ = false;
};

}  // namespace Vantor
