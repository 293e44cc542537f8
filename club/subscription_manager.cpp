/*
 * Picks the club scene name from the current screen's shape; a square screen gets
 * "Subscription_Screen" because the comparison is strict.
 */
#include "club/subscription_manager.h"

#include "engine/engine.h"
#include "engine/screen.h"

namespace Kestrova::Subscription::SubscriptionManager {

std::string SubscriptionManager::SUBSCRIPTION_SCENE_NAME() {
  const auto& screen = engine::Engine::Current().screen();
  return screen.width < screen.height ? "Subscription_Screen_Portrait" : "Subscription_Screen";
}

}  // namespace Kestrova::Subscription::SubscriptionManager
