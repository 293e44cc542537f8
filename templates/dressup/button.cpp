/*
 * Finds presses on the button's own collider by testing the pointer each frame, passes them to the
 * cell and to onClick, and animates the button's scale. The hover and click animations share
 * Pulse, which adds small steps to the current scale, so a grow and a shrink of equal length
 * cancel out.
 */
#include "templates/dressup/button.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics/physics_world_2d.h"
#include "framework/vantor_input.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Button);

namespace {

constexpr float kPulseStepSeconds = 0.015f;
constexpr float kPulseAmount = 0.025f;
// The seven smoothstep values add up to 1.848, so a hover changes each axis by about 0.046.
constexpr int kHoverSteps = 7;   // i = 0 … 0.6
// The thirteen values add up to 7.5, so a click takes 0.1875 off each axis and then puts it back.
constexpr int kClickSteps = 13;  // i = 0 … 1.2

float SmoothStep(float i) {
  const float t = std::clamp(i, 0.0f, 1.0f);
  return 3 * t * t - 2 * t * t * t;
}

}  // namespace

void Button::OnFirstFrame() {
  // Without a collider the handle keeps its value; if that is empty, OnFrame ignores presses.
  if (auto* own = object().GetComponent<engine::Collider2D>()) collider = own->HandleAs<engine::Collider2D>();
}

void Button::OnFrame() {
  engine::Engine& e = engine::Engine::Current();
  if (!e.input().GetMouseButtonDown(0)) return;
  engine::Camera* camera = engine::Camera::main();
  engine::Collider2D* own = collider.get();
  if (!camera || !own) return;
  const engine::Vector3 world = camera->ScreenToWorldPoint(VantorInput::Position());
  const auto hit =
      e.GetModule<engine::PhysicsWorld2D>().Raycast(engine::Vector2(world.x, world.y), engine::Vector2(0, 0));
  // If the hit belongs to another collider, the press is not this button's.
  if (!hit || hit->collider != own) return;
  // The cell's own press: it picks on the release.
  if (ScrollViewItem* item = scrollViewItem.get()) item->OnColliderPressed();
  // Checked after the cell has its press, so a button with clicks disabled still lets its cell be
  // picked.
  if (!enabledClick) return;
  if (onClick) onClick();
  // onClick may have switched the object off, so its state is checked only now.
  if (object().activeInHierarchy() && playClickAnimation) StartRoutine(PulsateClick());
}

void Button::OnColliderHoverBegin() {
  if (enabledClick) StartRoutine(StartPulsate());
}

void Button::OnColliderHoverEnd() {
  if (enabledClick) StartRoutine(EndPulsate());
}

void Button::ForcePulsate() { StartRoutine(PulsateClick()); }

engine::Routine Button::Pulse(int steps, float sign) {
  for (int step = 0; step < steps; ++step) {
    const float grow = sign * kPulseAmount * SmoothStep(static_cast<float>(step) * 0.1f);
    // The scale is read anew at each step, so pulses that overlap add up instead of overwriting
    // one another.
    const engine::Vector3 s = transform().localScale();
    transform().SetLocalScale(engine::Vector3(s.x + grow, s.y + grow, s.z + grow));
    co_await engine::WaitSeconds{kPulseStepSeconds};
  }
}

engine::Routine Button::StartPulsate() { co_await Pulse(kHoverSteps, 1); }

engine::Routine Button::EndPulsate() { co_await Pulse(kHoverSteps, -1); }

engine::Routine Button::PulsateClick() {
  // The growth waits for the whole shrink, which brings the scale back to where it began.
  co_await Pulse(kClickSteps, -1);
  co_await Pulse(kClickSteps, 1);
}

}  // namespace Vantor
