#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Text;
}

namespace Kestrova::Subscription::Config {

// The header line of the console's Subscription tab: the provider the player signed in with,
// refreshed each frame while the console is shown.
class SubscriptionTabTextUpdate : public engine::Component {
  ENGINE_CLASS(SubscriptionTabTextUpdate, engine::Component)

 public:
  engine::Handle<engine::Text> textTitle;

  static void Describe(engine::ComponentBuilder<SubscriptionTabTextUpdate>& d);

  // "Authentication provider: " and the provider's name (None, Google, Apple; Error for any other).
  static std::string ProviderText(int provider);

 protected:
  void OnFrame() override;
};

}  // namespace Kestrova::Subscription::Config
