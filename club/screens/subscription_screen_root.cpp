/*
 * One shared handle leads to the club screen's content and switches its whole object on or off;
 * with no root alive, SetEnabled does nothing.
 */
#include "club/screens/subscription_screen_root.h"

#include "engine/component_registry.h"
#include "engine/engine_startup.h"
#include "engine/object.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(SubscriptionScreenRoot);

engine::Handle<SubscriptionScreenRoot> SubscriptionScreenRoot::instance;
ENGINE_ON_STARTUP_RESET([] { SubscriptionScreenRoot::instance = {}; });

void SubscriptionScreenRoot::SetEnabled(bool enabled) {
  if (SubscriptionScreenRoot* root = instance.get()) root->object().SetActive(enabled);
}

void SubscriptionScreenRoot::OnCreate() {
  if (instance && instance.get() != this) {
    engine::Remove(&object());
    return;
  }
  instance = HandleAs<SubscriptionScreenRoot>();
}

void SubscriptionScreenRoot::OnRemoved() {
  // A removed duplicate passes here too, and must not clear the handle of the root that serves.
  if (instance.get() == this) instance = {};
}

}  // namespace Kestrova::Subscription::UI
