#include "framework/sprite_progress_bar.h"

#include "engine/component_registry.h"
#include "engine/transform.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(SpriteProgressBar);

namespace {
// The whole percentage of a progress, truncated toward zero. The value is the owner's and not
// clamped, so the cast saturates instead of overflowing (and reads NaN as 0).
float WholePercent(float value) {
  const float percent = value * 100.0f;
  if (!(percent == percent)) return 0;
  if (percent >= 2147483520.0f) return 2147483520.0f;
  if (percent <= -2147483520.0f) return -2147483520.0f;
  return static_cast<float>(static_cast<int>(percent));
}
}  // namespace

void SpriteProgressBar::OnCreate() { ResetTimer(); }

void SpriteProgressBar::ResetTimer() {
  m_value = 0;
  m_isDone = false;
}

void SpriteProgressBar::OnFrame() {
  if (m_isDone) {
    OnDoneEvent.Raise();
    OnChangeEvent.Clear();
    OnDoneEvent.Clear();
    return;
  }
  OnChangeEvent.Raise(WholePercent(m_value));
  m_isDone = m_value >= 1.0f;
  maskPosition = engine::Vector3(m_value * -PROGRESS_BAR_START_VALUE + PROGRESS_BAR_START_VALUE, 0, 0);
  if (engine::Object* mask = progressBarMask.get()) mask->transform().SetLocalPosition(maskPosition);
}

}  // namespace Vantor
