#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer/collider_pointer_listener.h"

namespace Vantor {

class PlayObj;
class Template;

// A scroll arrow of the map. While held it keeps asking the map template to scroll towards a point
// that runs ahead of the camera: `startSpeed` units at the start of the hold, `moveSpeed` units more
// per second. An extension arrow is an extra touch area of the arrow it is a child of and scrolls
// the same way. The arrows hide themselves on a map that cannot be scrolled.
class MainMenuArrow : public engine::Component, public engine::ColliderPointerListener {
  ENGINE_CLASS(MainMenuArrow, engine::Component)

 public:
  // Half the design width between the map's centre and an arrow, in world units.
  static constexpr float kEdgeOffset = 4.57f;

  float moveSpeed = 5;   // growth of the scroll offset per second while held
  float startSpeed = 7;  // scroll offset at the start of a hold
  bool isBtnExtension = false;

  // Run time.
  float scrollRight = 0;  // positive
  float scrollLeft = 0;   // negative
  bool leftButton = false;
  bool moving = false;
  engine::Handle<Template> template25;
  engine::Handle<PlayObj> play_obj;

  static void Describe(engine::ComponentBuilder<MainMenuArrow>& d) {
    d.Field("moveSpeed", &MainMenuArrow::moveSpeed)
        .Field("startSpeed", &MainMenuArrow::startSpeed)
        .Field("isBtnExtension", &MainMenuArrow::isBtnExtension);
  }

  void OnColliderPressed() override;
  void OnColliderReleased() override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // Ends a hold: the next one starts again at `startSpeed`.
  void Release();
};

}  // namespace Vantor
