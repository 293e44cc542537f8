#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/routine.h"
#include "framework/play_obj_roles.h"
#include "templates/dressup/scroll_view_item.h"

namespace Vantor {

// The small button of the dress-up lists and popups (not the engine's interface button): a press on
// its own 2D collider is its cell's press (the cell picks on the release), then runs `onClick`, and
// pulses it. Hovering pulses it too.
// Scene data names it "Vantor.Button", as "Button" is the engine's.
class Button : public engine::Component, public engine::ColliderPointerListener, public PopupButton {
 public:
  using Base = engine::Component;
  static const char* StaticClassName() { return "Vantor.Button"; }
  const char* ClassName() const override { return "Vantor.Button"; }

  std::function<void()> onClick;
  engine::Handle<engine::Collider2D> collider;
  bool enabledClick = true;
  bool playClickAnimation = true;
  engine::Handle<ScrollViewItem> scrollViewItem;

  static void Describe(engine::ComponentBuilder<Button>& d) {
    d.Field("enabledClick", &Button::enabledClick)
        .Field("playClickAnimation", &Button::playClickAnimation)
        .Field("scrollViewItem", &Button::scrollViewItem)
        .Method("StartPulsate", &Button::StartPulsateByName)
        .Method("EndPulsate", &Button::EndPulsateByName)
        .Method("PulsateClick", &Button::PulsateClickByName);
  }

  void OnColliderHoverBegin() override;
  void OnColliderHoverEnd() override;
  void AttachItem(ScrollViewItem& item) { scrollViewItem = item.HandleAs<ScrollViewItem>(); }
  void ForcePulsate();
  void SetClickAction(std::function<void()> action) override { onClick = std::move(action); }

  engine::Routine StartPulsate();
  engine::Routine EndPulsate();
  engine::Routine PulsateClick();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void StartPulsateByName() { StartRoutine(StartPulsate()); }
  void EndPulsateByName() { StartRoutine(EndPulsate()); }
  void PulsateClickByName() { StartRoutine(PulsateClick()); }
  // Steps i = 0, 0.1, … up to `last`, each adding `sign` × 0.025 × smoothstep(i) to every axis of
  // the local scale, 0.015 s apart.
  engine::Routine Pulse(int steps, float sign);
};

}  // namespace Vantor
