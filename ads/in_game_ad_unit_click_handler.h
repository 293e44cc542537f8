#pragma once

#include "ads/in_game_ad_unit.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/physics/collider_2d.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/pointer/pointer_click_handler.h"
#include "engine/ui/graphic.h"

namespace Kestrova::Ads {

// Turns clicks on an in-game ad unit (a UI click, or a release over the unit's collider) into the
// unit's Interact. It follows the unit's HandleClick: off switches the handler, its collider (mesh and
// sprite units) or its graphic's raycasting (UI units) off. Without a unit on its object or above it,
// it switches itself off.
class InGameAdUnitClickHandler : public engine::Component,
                                 public engine::PointerClickHandler,
                                 public engine::ColliderPointerListener {
  ENGINE_CLASS(InGameAdUnitClickHandler, engine::Component)

 public:
  void OnPointerClick(engine::PointerEventData& event) override { OnClick(); }
  void OnColliderReleased() override { OnClick(); }

  InGameAdUnit* AdUnit() const { return _ad_unit.get(); }

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  void OnHandleClickStateChanged(InGameAdUnit& _sender, bool _new_value);
  void OnClick();

  engine::Handle<InGameAdUnit> _ad_unit;
  engine::Handle<engine::Collider2D> _collider;
  engine::Handle<engine::Graphic> _graphic;
  int subscription_ = 0;
};

}  // namespace Kestrova::Ads
