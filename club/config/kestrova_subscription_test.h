#pragma once

#include <string>
#include <vector>

#include "core/integration_test.h"

namespace Kestrova::Subscription::Config {

// The club package's self-test: its three scenes are in the build's scene list, the build defines
// its symbol, and a club configuration has been applied.
class KestrovaSubscriptionTest : public IntegrationTest {
 public:
  static constexpr const char* SCRIPTING_SYMBOL = "GEN_SUBSCRIPTION";
  static const std::vector<std::string> kScenes;

  KestrovaSubscriptionTest();

  // The symbols this build was compiled with (the build's compile definitions).
  static std::vector<std::string> BuildSymbols();

  Result CheckIfPackagesWereAdded() override;
  Result CheckIfScriptingSymbolsWereAdded() override;
  Result CheckIfConfigsWereLoaded() override;
};

}  // namespace Kestrova::Subscription::Config
