/*
 * Counts pixels inside a clipped rectangle and builds a running share of dark pixels from those
 * counts. ErasedShareStep measures one grid block a call through CountDark, so nine calls refresh
 * the whole grid. The class holds no state: the caller keeps the block values, the index and the
 * total, and must pass the same three back each time.
 */
#include "animation/stroke_coverage.h"

#include <algorithm>

#include "engine/render/color_bytes.h"

namespace Kestrova {

namespace {

// The part of a block that lies in the pixels, as x0 <= x < x1, y0 <= y < y1; empty when none does.
struct Block {
  int x0, y0, x1, y1;
  // Clipping moves the edges inward: x = -2 with width 5 gives columns 0 to 2. A negative width
  // counts as 0. A block wholly outside ends with its start at or past its end, so the counting
  // loops don't run.
  Block(const engine::ColorBuffer& pixels, int x, int y, int width, int height)
      : x0(std::max(0, x)),
        y0(std::max(0, y)),
        x1(std::min(pixels.width, x + std::max(0, width))),
        y1(std::min(pixels.height, y + std::max(0, height))) {}
};

}  // namespace

int StrokeCoverage::CountOpaque(const engine::ColorBuffer& pixels, int x, int y, int width, int height) {
  const Block b(pixels, x, y, width, height);
  int count = 0;
  for (int row = b.y0; row < b.y1; ++row) {
    const engine::Color32* p = &pixels.At(0, row);
    for (int col = b.x0; col < b.x1; ++col) count += p[col].a > 0;
  }
  return count;
}

int StrokeCoverage::CountDark(const engine::ColorBuffer& pixels, int x, int y, int width, int height,
                              float sensitivity) {
  const Block b(pixels, x, y, width, height);
  int count = 0;
  for (int row = b.y0; row < b.y1; ++row) {
    const engine::Color32* p = &pixels.At(0, row);
    for (int col = b.x0; col < b.x1; ++col) {
      const engine::Color32 c = p[col];
      const float gray = 0.299f * engine::ByteToChannel(c.r) + 0.587f * engine::ByteToChannel(c.g) +
                         0.114f * engine::ByteToChannel(c.b);
      // The comparison is strict, so a sensitivity of 0 counts nothing. Alpha plays no part: a
      // transparent black pixel is dark too.
      count += gray < sensitivity;
    }
  }
  return count;
}

void StrokeCoverage::ErasedShareStep(const std::shared_ptr<engine::RenderTexture>& completion, float sensitivity,
                                     std::vector<float>& blockProgress, int& currentBlock, float& completedProgress) {
  if (!completion) return;
  if (blockProgress.size() < static_cast<std::size_t>(kGridBlocks)) blockProgress.resize(kGridBlocks, 0.0f);
  if (currentBlock < 0 || currentBlock >= kGridBlocks) currentBlock = 0;
  const int width = completion->width() / kGridSide;
  const int height = completion->height() / kGridSide;
  const float gridPixels = static_cast<float>(kGridBlocks * width * height);
  float& value = blockProgress[static_cast<std::size_t>(currentBlock)];
  // A texture under 3 pixels on a side has blocks of no pixels; the division is skipped, but the
  // index still moves on.
  if (gridPixels > 0) {
    const int x = (currentBlock % kGridSide) * width;
    const int y = (currentBlock / kGridSide) * height;
    const int dark = CountDark(completion->texels(), x, y, width, height, sensitivity);
    // The old share leaves the total before the new one enters, so remeasuring doesn't count a
    // block twice. On 300 × 300, 4500 dark pixels in a block give 4500 / 90000 = 0.05.
    if (value != 0) completedProgress -= value;
    value = static_cast<float>(dark) / gridPixels;
    completedProgress += value;
  }
  currentBlock = (currentBlock + 1) % kGridBlocks;
}

}  // namespace Kestrova
