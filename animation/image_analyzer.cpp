/*
 * Runs a two-kernel compute program over a texture and reads back the one counter both kernels
 * share. The constructor binds the counter once; each count binds the texture, dispatches CSInit
 * before CSMain, reads the buffer and unbinds the texture.
 */
#include "animation/image_analyzer.h"

#include <span>

namespace Vantor {
namespace {

constexpr std::uint32_t kGroupSide = 8;

// Rounds up so that a partly filled last group is still dispatched: 100 pixels give (100 + 7) / 8
// = 13 groups, 96 give 12.
std::uint32_t GroupsFor(int pixels) {
  return pixels <= 0 ? 0u : (static_cast<std::uint32_t>(pixels) + kGroupSide - 1) / kGroupSide;
}

}  // namespace

ImageAnalyzer::ImageAnalyzer(std::shared_ptr<engine::ComputeShader> shader) : shader_(std::move(shader)) {
  if (!shader_) return;
  csMain_ = shader_->FindKernel("CSMain");
  csInit_ = shader_->FindKernel("CSInit");
  resultBuffer_ = std::make_shared<engine::ComputeBuffer>(1, sizeof(std::int32_t));
  shader_->SetBuffer(csMain_, "ResultBuffer", resultBuffer_);
  shader_->SetBuffer(csInit_, "ResultBuffer", resultBuffer_);
}

int ImageAnalyzer::GetAlphaPixelCount(const std::shared_ptr<const engine::Texture>& texture) {
  result_[0] = 0;
  if (!shader_ || !resultBuffer_ || !texture) return 0;
  shader_->SetTexture(csMain_, "InputImage", texture);
  shader_->SetTexture(csInit_, "InputImage", texture);
  shader_->Dispatch(csInit_, 1, 1, 1);
  shader_->Dispatch(csMain_, GroupsFor(texture->width()), GroupsFor(texture->height()), 1);
  resultBuffer_->GetData(std::span<std::int32_t>(result_));
  // The texture stays with its owner; the program keeps no hold on it between counts.
  shader_->SetTexture(csMain_, "InputImage", nullptr);
  shader_->SetTexture(csInit_, "InputImage", nullptr);
  return result_[0];
}

// Dropping the pointer makes later counts return 0 and a second call do nothing.
void ImageAnalyzer::Release() {
  if (resultBuffer_) resultBuffer_->Release();
  resultBuffer_.reset();
}

}  // namespace Vantor
