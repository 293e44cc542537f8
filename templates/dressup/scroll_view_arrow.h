#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/pointer/pointer_down_handler.h"
#include "engine/pointer/pointer_up_handler.h"
#include "engine/ui/scroll_rect.h"
#include "framework/play_obj_roles.h"

namespace Vantor {

// A press-and-hold arrow of an item list: while held it moves the list's content, faster every
// frame. An "up" arrow (its name ends in "up_btn") moves the other way.
class ScrollViewArrow : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public ItemListScrollArrow {
  ENGINE_CLASS(ScrollViewArrow, engine::Component)

 public:
  // Content units a second at the press, and what a held frame adds to it.
  float movingSpeed = 350;
  float movingSpeedAcceleration = 10;
  engine::Handle<engine::ScrollRect> scrollRect;
  bool pressed = false;
  float currentSpeed = 0;
  // Set by the templates while their photo gallery is open; the arrow does not read it.
  bool photoGalleryActive = false;

  static void Describe(engine::ComponentBuilder<ScrollViewArrow>& d) {
    d.Field("movingSpeed", &ScrollViewArrow::movingSpeed)
        .Field("movingSpeedAcceleration", &ScrollViewArrow::movingSpeedAcceleration)
        .Field("scrollRect", &ScrollViewArrow::scrollRect)
        .Method("OnClick", &ScrollViewArrow::OnClick);
  }

  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  // A press without its log, for a click binding in scene data.
  void OnClick();
  void AssignScrollRect(engine::ScrollRect& newScrollRect) {
    scrollRect = newScrollRect.HandleAs<engine::ScrollRect>();
  }
  bool IsPressed() const { return pressed; }

 protected:
  void OnFirstFrame() override;
  void OnLateFrame() override;
};

}  // namespace Vantor
