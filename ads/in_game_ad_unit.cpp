/*
 * Runs a three-state cycle for a place where an ad is drawn. Enabling joins the unit to AdServices
 * and asks at once for an ad; SetShowing, which works from Enabled alone, records the service that
 * fills it, and disabling or Reset drops that service again.
 */
#include "ads/in_game_ad_unit.h"

#include <utility>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "ads/ad_show_parameters.h"
#include "engine/component_registry.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

namespace Kestrova::Ads {

ENGINE_REGISTER_COMPONENT_AS(InGameAdUnit, "Kestrova.Ads.InGameAdUnit");

void InGameAdUnit::OnCreate() {
  if (deactivatePlaceholderRendererOnAwake) DeactivatePlaceholderRenderer();
}

void InGameAdUnit::DeactivatePlaceholderRenderer() {
  engine::Object* placeholder = placeholder_.get();
  if (!placeholder) return;
  if (auto* renderer = placeholder->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  if (auto* graphic = placeholder->GetComponent<engine::Graphic>()) graphic->SetEnabled(false);
}

void InGameAdUnit::OnEnabled() {
  // Joined and marked Enabled before the request, since SetShowing ignores a unit in another state
  // and would refuse a service that answers inside Show.
  AdServices::AddInGameAdUnit(handle());
  _state = State::Enabled;
  Show();
}

void InGameAdUnit::OnDisabled() {
  AdServices::RemoveInGameAdUnit(handle());
  _activeService = nullptr;
  _state = State::Disabled;
}

bool InGameAdUnit::Show() {
  if (_state == State::ShowingAd) return false;
  AdShowParameters parameters;
  parameters.in_game_ad_unit = handle();
  return AdServices::ShowAd(AdLocation::KEYWORD_IN_GAME, {}, &parameters);
}

// Unlike OnDisabled this does not take the unit out of AdServices; SetShowing is refused until the
// next OnEnabled.
void InGameAdUnit::Reset() {
  _activeService = nullptr;
  _state = State::Disabled;
}

void InGameAdUnit::SetShowing(std::shared_ptr<AdService> adService) {
  if (_state != State::Enabled) return;
  _activeService = std::move(adService);
  _state = State::ShowingAd;
}

void InGameAdUnit::Interact() {
  if (interactableUnit_) InteractEvent.Invoke(*this);
}

void InGameAdUnit::SetHandleClick(bool value) {
  if (handleClick == value) return;
  handleClick = value;
  HandleClickStateChangedEvent.Invoke(*this, value);
}

}  // namespace Kestrova::Ads
