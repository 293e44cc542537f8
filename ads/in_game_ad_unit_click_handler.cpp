/*
 * Passes clicks on to the ad unit found on creation and mirrors that unit's click switch. OnCreate
 * applies the current value, subscribes to later changes and fetches the one component that the
 * render type calls for; OnRemoved ends the subscription.
 */
#include "ads/in_game_ad_unit_click_handler.h"

#include "engine/component_registry.h"

namespace Kestrova::Ads {

ENGINE_REGISTER_COMPONENT_AS(InGameAdUnitClickHandler, "Kestrova.Ads.InGameAdUnitClickHandler");

void InGameAdUnitClickHandler::OnCreate() {
  InGameAdUnit* unit = GetComponentInParent<InGameAdUnit>();
  if (!unit) {
    SetEnabled(false);
    return;
  }
  _ad_unit = unit->HandleAs<InGameAdUnit>();
  // Only the handler's own flag so far: the collider and the graphic are fetched below.
  OnHandleClickStateChanged(*unit, unit->HandleClick());
  auto self = HandleAs<InGameAdUnitClickHandler>();
  // The callback captures a handle and not `this`, so a change raised after the handler is gone
  // finds null and does nothing.
  subscription_ = unit->HandleClickStateChangedEvent.Add([self](InGameAdUnit& sender, bool value) {
    if (auto* handler = self.get()) handler->OnHandleClickStateChanged(sender, value);
  });
  if (unit->AdRenderType() == InGameAdUnit::RenderType::UI) {
    if (auto* graphic = GetComponent<engine::Graphic>()) _graphic = graphic->HandleAs<engine::Graphic>();
  } else if (auto* collider = GetComponent<engine::Collider2D>()) {
    _collider = collider->HandleAs<engine::Collider2D>();
  }
}

void InGameAdUnitClickHandler::OnRemoved() {
  if (auto* unit = _ad_unit.get()) unit->HandleClickStateChangedEvent.Remove(subscription_);
  subscription_ = 0;
}

void InGameAdUnitClickHandler::OnHandleClickStateChanged(InGameAdUnit& _sender, bool _new_value) {
  SetEnabled(_new_value);
  if (auto* collider = _collider.get()) collider->SetEnabled(_new_value);
  if (auto* graphic = _graphic.get()) graphic->raycastTarget = _new_value;
}

void InGameAdUnitClickHandler::OnClick() {
  // A disabled handler drops the click, whichever of the two click callbacks brought it.
  if (!enabled()) return;
  if (auto* unit = _ad_unit.get()) unit->Interact();
}

}  // namespace Kestrova::Ads
