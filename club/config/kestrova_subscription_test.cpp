/*
 * Checks an integrated build by comparing what the package needs with what the running program
 * reports. The constructor records the needed symbol, and the checks then look at the engine's
 * scene list, the compile definitions and the configuration's loaded flag. One missing scene or
 * symbol is enough for a failure.
 */
#include "club/config/kestrova_subscription_test.h"

#include <algorithm>
#include <filesystem>

#include "club/config/subscription_data_config.h"
#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"

namespace Kestrova::Subscription::Config {

ENGINE_REGISTER_CLASS(KestrovaSubscriptionTest, "Kestrova.Subscription.KestrovaSubscriptionTest", IntegrationTest);

const std::vector<std::string> KestrovaSubscriptionTest::kScenes = {"Parental_Gate_Screen", "Signin_Screen",
                                                                    "Subscription_Screen"};

KestrovaSubscriptionTest::KestrovaSubscriptionTest() {
  name = "Subscription";
  needed_scripting_symbols.push_back(SCRIPTING_SYMBOL);
}

// The macro tested here and the text of SCRIPTING_SYMBOL have to stay the same name, or the symbol
// check would report on a different definition.
std::vector<std::string> KestrovaSubscriptionTest::BuildSymbols() {
#ifdef GEN_SUBSCRIPTION
  return {SCRIPTING_SYMBOL};
#else
  return {};
#endif
}

IntegrationTest::Result KestrovaSubscriptionTest::CheckIfPackagesWereAdded() {
  const auto& scenes = engine::Engine::Current().scenes();
  std::vector<std::string> built;
  // stem() drops folders and the extension, so a path ending in "/Signin_Screen.scene" is compared
  // as "Signin_Screen". The comparison is case-sensitive.
  for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i)
    built.push_back(std::filesystem::path(scenes.SceneNameAt(i)).stem().string());
  for (const auto& scene : kScenes)
    if (std::find(built.begin(), built.end(), scene) == built.end()) return Result::Failed;
  return Result::Succeeded;
}

IntegrationTest::Result KestrovaSubscriptionTest::CheckIfScriptingSymbolsWereAdded() {
  scripting_define_symbols = BuildSymbols();
  for (const auto& symbol : needed_scripting_symbols)
    if (std::find(scripting_define_symbols.begin(), scripting_define_symbols.end(), symbol) ==
        scripting_define_symbols.end())
      return Result::Failed;
  return Result::Succeeded;
}

IntegrationTest::Result KestrovaSubscriptionTest::CheckIfConfigsWereLoaded() {
  // The flag is also set when a cached or shipped document was applied, so success does not prove
  // a download.
  return SubscriptionDataConfig::isLoaded ? Result::Succeeded : Result::Failed;
}

}  // namespace Kestrova::Subscription::Config
