#pragma once

#include <memory>
#include <vector>

#include "engine/render/color_buffer.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"

namespace Kestrova {

// What the painting and erasing layers measure of their completion textures: blocks read back to the
// CPU, opaque pixels counted, and the erased share of a 3 × 3 grid of dark pixels.
class StrokeCoverage {
 public:
  static constexpr int kGridSide = 3;
  static constexpr int kGridBlocks = kGridSide * kGridSide;

  // A block of the render texture read back into a new texture of the block's size; the active
  // render target is left as it was.
  static std::shared_ptr<engine::Texture2D> ReadBlock(const std::shared_ptr<engine::RenderTexture>& source, int x,
                                                      int y, int width, int height);
  // Pixels with alpha above 0 in a block (x, y, width, height) of the pixels.
  static int CountOpaque(const engine::ColorBuffer& pixels, int x, int y, int width, int height);
  // Pixels whose grayscale (0.299 red + 0.587 green + 0.114 blue) is below the sensitivity.
  static int CountDark(const engine::ColorBuffer& pixels, float sensitivity);

  // One step of the erased-share measurement: block `currentBlock` of the 3 × 3 grid (column
  // b mod 3, row b / 3 from the bottom left, each (width / 3) × (height / 3) whole pixels) is read
  // back; its value becomes its dark pixels over the grid's pixels, replacing its old value in
  // `completedProgress`; `currentBlock` moves on, wrapping after block 8. `blockProgress` holds 9.
  static void ErasedShareStep(const std::shared_ptr<engine::RenderTexture>& completion, float sensitivity,
                              std::vector<float>& blockProgress, int& currentBlock, float& completedProgress);
};

}  // namespace Kestrova
