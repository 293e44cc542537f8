#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/render/compute_buffer.h"
#include "engine/render/compute_shader.h"
#include "engine/render/texture.h"

namespace Vantor {

// Counts, with the compute program "DrawLayerShader", how many pixels of a texture are not fully
// transparent: binding, two dispatches and a read-back of one 32-bit counter.
class ImageAnalyzer {
 public:
  // Finds the kernels "CSMain" and "CSInit" and binds a one-counter buffer to both as "ResultBuffer".
  explicit ImageAnalyzer(std::shared_ptr<engine::ComputeShader> shader);

  // The number of pixels with alpha above 0. Every pixel is counted: the groups of 8 × 8 cover the
  // texture, rounded up. 0 for a null texture, and after Release.
  int GetAlphaPixelCount(const std::shared_ptr<const engine::Texture>& texture);
  // Frees the counter; the analyzer counts nothing afterwards.
  void Release();

 private:
  std::shared_ptr<engine::ComputeShader> shader_;
  std::shared_ptr<engine::ComputeBuffer> resultBuffer_;
  std::array<std::int32_t, 1> result_{};
  int csMain_ = -1;
  int csInit_ = -1;
};

}  // namespace Vantor
