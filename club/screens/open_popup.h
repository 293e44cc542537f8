#pragma once

#include <string>

#include "club/screens/subscription_popup.h"
#include "engine/object.h"

namespace Kestrova::Subscription::UI {

// Makes a copy of a popup's template for the screen's orientation and shows it; none when the
// game lacks the template or the template lacks the popup.
template <class Popup>
engine::Handle<Popup> OpenPopup(const std::string& templateName) {
  engine::Handle<engine::Object> object =
      SubscriptionPopup::InstantiateTemplate(SubscriptionPopup::GetPopupName(templateName));
  if (!object) return {};
  Popup* popup = object->GetComponentInChildren<Popup>(true);
  if (!popup) return {};
  popup->Show();
  return popup->template HandleAs<Popup>();
}

}  // namespace Kestrova::Subscription::UI
