#pragma once

#include <memory>
#include <vector>

#include "engine/render/color_buffer.h"
#include "engine/render/render_texture.h"

namespace Kestrova {

// What the painting and erasing layers measure of their completion textures, block by block where the
// pixels lie (no copy is read back): opaque pixels, and the erased share of a 3 × 3 grid of dark pixels.
class StrokeCoverage {
 public:
  static constexpr int kGridSide = 3;
  static constexpr int kGridBlocks = kGridSide * kGridSide;

  // Pixels with alpha above 0 in a block (x, y, width, height) of the pixels; parts of the block
  // outside them count nothing.
  static int CountOpaque(const engine::ColorBuffer& pixels, int x, int y, int width, int height);
  // Pixels of the block whose grayscale (0.299 red + 0.587 green + 0.114 blue) is below the
  // sensitivity.
  static int CountDark(const engine::ColorBuffer& pixels, int x, int y, int width, int height, float sensitivity);

  // One step of the erased-share measurement: block `currentBlock` of the 3 × 3 grid (column
  // b mod 3, row b / 3 from the bottom left, each (width / 3) × (height / 3) whole pixels) is
  // measured; its value becomes its dark pixels over the grid's pixels, replacing its old value in
  // `completedProgress`; `currentBlock` moves on, wrapping after block 8. `blockProgress` holds 9.
  static void ErasedShareStep(const std::shared_ptr<engine::RenderTexture>& completion, float sensitivity,
                              std::vector<float>& blockProgress, int& currentBlock, float& completedProgress);
};

}  // namespace Kestrova
