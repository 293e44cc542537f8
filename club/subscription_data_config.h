#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/handle.h"

namespace Kestrova::Subscription {

// The owner of the club configuration. So far it carries the load flags and records the calls it
// receives; downloading and applying the configuration join it with the club.
class SubscriptionDataConfig : public engine::Component {
  ENGINE_CLASS(SubscriptionDataConfig, engine::Component)

 public:
  // The club configuration came from the server in this run.
  static bool isLoadedFromServer;
  // A club configuration is available.
  static bool isLoaded;
  // The live component, or none.
  static engine::Handle<SubscriptionDataConfig> instance;

  // "ReloadServerConfig()", "OverrideAppConfigSettings()", oldest first. Stands for the club's
  // configuration loading, not built yet, and goes when it lands.
  static std::vector<std::string> recordedCalls;

  // Asks the server again.
  static void ReloadServerConfig() { recordedCalls.push_back("ReloadServerConfig()"); }
  // Copies this application's ad switches of the club configuration into the remote configuration.
  static void OverrideAppConfigSettings() { recordedCalls.push_back("OverrideAppConfigSettings()"); }

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnRemoved() override;
};

}  // namespace Kestrova::Subscription
