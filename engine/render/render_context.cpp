/*
 * Keeps one current context in a function-local static, built on first use, and resolves a null
 * active target to the screen for writers and readers alike.
 */
#include "engine/render/render_context.h"

namespace engine {
namespace {

std::unique_ptr<RenderContext>& CurrentContext() {
  static std::unique_ptr<RenderContext> context = std::make_unique<RenderContext>();
  return context;
}

}  // namespace

RenderContext::RenderContext() : screen_(1024, 768, Color32{0, 0, 0, 255}) {}

RenderContext& RenderContext::Current() { return *CurrentContext(); }

// The old context is destroyed here, so references obtained from Current() earlier no longer hold.
void RenderContext::Reset() { CurrentContext() = std::make_unique<RenderContext>(); }

void RenderContext::SetScreenSize(int width, int height) {
  // An unchanged size keeps the pixels; a new one starts from opaque black.
  if (width == screen_.width && height == screen_.height) return;
  screen_ = ColorBuffer(width, height, Color32{0, 0, 0, 255});
}

ColorBuffer& RenderContext::activeBuffer() {
  if (!active_) return screen_;
  // Written at once by the caller (a blit, a clear): every row changes now.
  active_->MarkRowsChanged(0, active_->height() - 1);
  return active_->drawingBuffer();
}

const ColorBuffer& RenderContext::activePixels() const { return active_ ? active_->texels() : screen_; }

}  // namespace engine
