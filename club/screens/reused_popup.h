#pragma once

#include "club/screens/subscription_popup.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace Kestrova::Subscription::UI {

// The popups made once and then switched on and off: the live copy comes back on, or the template
// is copied once and becomes `current`.
template <class T>
void OpenReused(engine::Handle<T>& current, const char* templateName) {
  if (T* popup = current.get()) {
    popup->object().SetActive(true);
    return;
  }
  engine::Handle<engine::Object> object = SubscriptionPopup::InstantiateTemplate(templateName);
  if (!object) return;
  if (T* popup = object->GetComponentInChildren<T>(true)) current = popup->template HandleAs<T>();
}

template <class T>
bool IsReusedOpen(const engine::Handle<T>& current) {
  const T* popup = current.get();
  return popup && popup->object().activeInHierarchy();
}

}  // namespace Kestrova::Subscription::UI
