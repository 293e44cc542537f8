#include "club/screens/subscription_loading_controller.h"

#include "engine/component_registry.h"

namespace Kestrova::Subscription {

ENGINE_REGISTER_COMPONENT(SubscriptionLoadingController);

void SubscriptionLoadingController::TryToOpenSubscriptionScene(bool check_if_enabled, Callback on_scene_close,
                                                               Callback on_pop_up_close,
                                                               SubscriptionButtonPlacement placement,
                                                               const std::string& subPlacement) {
  requests.push_back({check_if_enabled, static_cast<bool>(on_scene_close), static_cast<bool>(on_pop_up_close),
                      placement, subPlacement});
}

}  // namespace Kestrova::Subscription
