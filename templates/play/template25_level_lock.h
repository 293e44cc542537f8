#pragma once

#include "engine/component.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/pointer/pointer_click_handler.h"
#include "engine/pointer/pointer_down_handler.h"

namespace Vantor {

// A level badge on a map link (its child; the link's object carries the scripted animations). Below
// `levelToLock` it shows the level and answers a press with the link's CLICK animation and the wrong
// sound; from that level on (or without levels) it removes itself at its first frame.
//
// A press on a child's collider reaches the handlers of its parents, so the badge takes the presses on
// its collider itself: while it is there, they do not open the link under it.
class Template25LevelLock : public engine::Component,
                            public engine::ColliderPointerListener,
                            public engine::PointerDownHandler,
                            public engine::PointerClickHandler {
  ENGINE_CLASS(Template25LevelLock, engine::Component)

 public:
  int levelToLock = 0;  // the player level from which the link opens

  static void Describe(engine::ComponentBuilder<Template25LevelLock>& d) {
    d.Field("levelToLock", &Template25LevelLock::levelToLock);
  }

  void OnColliderReleased() override;
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerClick(engine::PointerEventData&) override {}

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
