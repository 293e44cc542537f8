#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/render/sprite_renderer.h"

namespace Vantor {

// The full-screen sprite that hides scene changes: a child of the game manager, faded linearly to
// opaque before a scene is left and back to transparent once the next one is active. A fade ends in
// the first frame in which the alpha would pass beyond 0 or 1; its callback then runs once.
class SceneFadeOverlay : public engine::Component {
  ENGINE_CLASS(SceneFadeOverlay, engine::Component)

 public:
  // The value is used as a number in the fade: alpha moves by (frame time / fadeTime) x mode.
  enum class Mode : int { NONE = 0, IN = 1, OUT = -1 };

  float fadeTime = 0.5f;  // seconds of a full fade

  static void Describe(engine::ComponentBuilder<SceneFadeOverlay>& d) { d.Field("fadeTime", &SceneFadeOverlay::fadeTime); }

  bool isFadeIn() const { return m_color.a >= 1 || m_currentMode == Mode::IN; }
  bool isFadeOut() const { return m_color.a <= 0 || m_currentMode == Mode::OUT; }
  bool isIdle() const { return m_currentMode == Mode::NONE; }
  Mode mode() const { return m_currentMode; }
  float alpha() const { return m_color.a; }

  // Starts a fade towards opaque (IN) or transparent (OUT), replacing a running one and its callback
  // (which is then never called); NONE stops at the current alpha. The alpha jumps to the fade's
  // start value unless it already stands at the fade's end value.
  void SetFade(Mode mode, std::function<void()> onFinished = {});
  // Clamps to 0..1 and shows it.
  void SetAlpha(float value);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::SpriteRenderer* Renderer();

  engine::Handle<engine::SpriteRenderer> m_renderer;
  bool m_colorRead = false;
  engine::Color m_color{0, 0, 0, 1};
  Mode m_currentMode = Mode::NONE;
  std::function<void()> m_onFinished;
  unsigned m_fades = 0;  // SetFade calls so far
};

}  // namespace Vantor
