#include "animation/stroke_coverage.h"

#include "engine/render/color_bytes.h"

namespace Kestrova {

std::shared_ptr<engine::Texture2D> StrokeCoverage::ReadBlock(const std::shared_ptr<engine::RenderTexture>& source,
                                                             int x, int y, int width, int height) {
  const auto previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(source);
  auto block = std::make_shared<engine::Texture2D>(width, height);
  block->ReadPixels(x, y, width, height, 0, 0);
  engine::RenderTexture::SetActive(previous);
  return block;
}

int StrokeCoverage::CountOpaque(const engine::ColorBuffer& pixels, int x, int y, int width, int height) {
  int count = 0;
  for (int row = y; row < y + height; ++row) {
    if (row < 0 || row >= pixels.height) continue;
    for (int col = x; col < x + width; ++col)
      if (col >= 0 && col < pixels.width && pixels.At(col, row).a > 0) ++count;
  }
  return count;
}

int StrokeCoverage::CountDark(const engine::ColorBuffer& pixels, float sensitivity) {
  int count = 0;
  for (const engine::Color32& c : pixels.pixels) {
    const float gray =
        0.299f * engine::ByteToChannel(c.r) + 0.587f * engine::ByteToChannel(c.g) + 0.114f * engine::ByteToChannel(c.b);
    if (gray < sensitivity) ++count;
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
  if (gridPixels > 0) {
    const int x = (currentBlock % kGridSide) * width;
    const int y = (currentBlock / kGridSide) * height;
    const auto block = ReadBlock(completion, x, y, width, height);
    const int dark = CountDark(block->texels(), sensitivity);
    if (value != 0) completedProgress -= value;
    value = static_cast<float>(dark) / gridPixels;
    completedProgress += value;
  }
  currentBlock = (currentBlock + 1) % kGridBlocks;
}

}  // namespace Kestrova
