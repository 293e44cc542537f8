#include "framework/scene_fade_overlay.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(SceneFadeOverlay);

void SceneFadeOverlay::OnCreate() {
  if (!Renderer()) object().SetActive(false);
}

// The renderer is looked up on first use as well: the game manager may fade its overlay before the
// overlay's own creation hook has run.
engine::SpriteRenderer* SceneFadeOverlay::Renderer() {
  if (!m_renderer) {
    if (auto* renderer = object().GetComponent<engine::SpriteRenderer>()) m_renderer = renderer->HandleAs<engine::SpriteRenderer>();
  }
  auto* renderer = m_renderer.get();
  if (renderer && !m_colorRead) {
    m_color = renderer->color;
    m_colorRead = true;
  }
  return renderer;
}

void SceneFadeOverlay::SetFade(Mode mode, std::function<void()> onFinished) {
  if (auto* renderer = Renderer()) renderer->SetEnabled(true);
  m_onFinished = std::move(onFinished);
  m_currentMode = mode;
  ++m_fades;
  if (mode == Mode::NONE) return;
  const float value = static_cast<float>(static_cast<int>(mode));
  const float endValue = (value + 1) / 2;
  if (m_color.a != endValue) SetAlpha((1 - value) / 2);
}

void SceneFadeOverlay::SetAlpha(float value) {
  m_color.a = std::clamp(value, 0.0f, 1.0f);
  if (auto* renderer = Renderer()) renderer->color = m_color;
}

void SceneFadeOverlay::OnFrame() {
  if (m_currentMode == Mode::NONE) return;
  const float a = m_color.a + (engine::Engine::Current().time().deltaTime / fadeTime) * static_cast<float>(static_cast<int>(m_currentMode));
  SetAlpha(a);
  if (a < 0 || a > 1) {
    // A callback that starts another fade keeps it; otherwise the ended fade stops here.
    const unsigned fadesBefore = m_fades;
    auto finished = std::move(m_onFinished);
    m_onFinished = nullptr;
    if (finished) finished();
    if (m_fades == fadesBefore) SetFade(Mode::NONE, {});
  }
}

}  // namespace Vantor
