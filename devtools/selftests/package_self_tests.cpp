/*
 * Checks whether the ad, analytics and event packages are built in, configured and running. Each
 * test overrides the CheckIf methods that apply to it, mostly by way of the shared checks in
 * PackageIntegrationTest. The answers come from state kept elsewhere: the class registry,
 * AppConfig, the ad units, the wrappers' flags and the native bridge. Nothing is started here, so
 * a package that is still starting up reads as Failed and can succeed on a later attempt. Along
 * the way the checks record the build's symbols in scripting_define_symbols and the keys they
 * found in network_ids.
 */
#include "devtools/selftests/package_self_tests.h"

#include <algorithm>
#include <exception>

#include "ads/ad_data.h"
#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "ads/eventservice/ovik_pulse_wrapper.h"
#include "ads/firebase_wrapper.h"
#include "ads/motra_analytics_wrapper.h"
#include "ads/singular_wrapper.h"
#include "ads/soomla_wrapper.h"
#include "core/app_config.h"
#include "devtools/selftests/build_symbols.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/native_bridge.h"

namespace Kestrova {

// The quoted name is the one a list entry's test_class gives; a listed test left unregistered
// would run only as a class_not_found placeholder.
ENGINE_REGISTER_CLASS(IronSourceTest, "Kestrova.IronSourceTest", IntegrationTest);
ENGINE_REGISTER_CLASS(OvikAdsTest, "Kestrova.OvikAdsTest", IntegrationTest);
ENGINE_REGISTER_CLASS(OvikPulseTest, "Kestrova.OvikPulseTest", IntegrationTest);
ENGINE_REGISTER_CLASS(SuperAwesomeTest, "Kestrova.SuperAwesomeTest", IntegrationTest);
ENGINE_REGISTER_CLASS(SingularTest, "Kestrova.SingularTest", IntegrationTest);
ENGINE_REGISTER_CLASS(SoomlaTest, "Kestrova.SoomlaTest", IntegrationTest);
ENGINE_REGISTER_CLASS(KidozTest, "Kestrova.KidozTest", IntegrationTest);
ENGINE_REGISTER_CLASS(MotraAnalyticsTest, "Kestrova.MotraAnalyticsTest", IntegrationTest);
ENGINE_REGISTER_CLASS(FirebaseAnalyticsTest, "Kestrova.FirebaseAnalyticsTest", IntegrationTest);

namespace {
using Settings = AppConfigAdNetworkSettings;
}  // namespace

// --- Shared checks -------------------------------------------------------------------------------

IntegrationTest::Result PackageIntegrationTest::CheckClasses(std::initializer_list<const char*> _names) const {
  // Stops at the first missing class, so the log names one at a time. A null class_registry makes
  // the first name fail; an empty list of names succeeds.
  for (const char* class_name : _names) {
    if (class_registry && class_registry->Find(class_name)) continue;
    engine::GetLog().Log(name + ": class " + class_name + " was not found");
    return Result::Failed;
  }
  return Result::Succeeded;
}

IntegrationTest::Result PackageIntegrationTest::CheckConnector(int _service_id) {
  // Ad units without a service are passed over. A connector counts only through an ad unit that
  // refers to it, and only in STATE_ENABLED, so a configured service that is not yet enabled gives
  // Failed.
  for (const auto& ad : Ads::AdServices::unique_ads) {
    const auto service = ad ? ad->service() : nullptr;
    if (service && service->service_id == _service_id && service->state == Ads::AdService::STATE_ENABLED)
      return Result::Succeeded;
  }
  return Result::Failed;
}

IntegrationTest::Result PackageIntegrationTest::CheckBuildSymbols() {
  // Each needed symbol must be present: with GEN_HAS_MOTRA_ANALYTICS defined but
  // GEN_MOTRA_ANALYTICS_PACKAGE not, MotraAnalyticsTest gets Failed. With nothing needed the check
  // succeeds.
  scripting_define_symbols = Utils::Debug::Console::BuildScriptingSymbols();
  for (const auto& symbol : needed_scripting_symbols)
    if (std::find(scripting_define_symbols.begin(), scripting_define_symbols.end(), symbol) ==
        scripting_define_symbols.end())
      return Result::Failed;
  return Result::Succeeded;
}

IntegrationTest::Result PackageIntegrationTest::CheckNetworkKeys(int _ad_network_id, Keys _required, Keys _shown) {
  if (!AppConfig::ad_networks) return Result::Failed;
  for (const auto& network : *AppConfig::ad_networks) {
    if (network.ad_network_id != _ad_network_id || !network.settings) continue;
    const Settings& settings = *network.settings;
    // One non-empty required key is enough. A network of the right id with none is skipped rather
    // than failed, so a later one with the same id can still satisfy the check.
    if (std::none_of(_required.begin(), _required.end(), [&](auto key) { return !(settings.*key).empty(); })) continue;
    // Ids follow the order of _shown: for ironSource with only key2 "b" and key1_no_comp "c" set,
    // key1_no_comp meets the requirement and "b", then "c", are added.
    for (auto key : _shown)
      if (!(settings.*key).empty()) network_ids.push_back(settings.*key);
    return Result::Succeeded;
  }
  return Result::Failed;
}

// --- ironSource ----------------------------------------------------------------------------------

IronSourceTest::IronSourceTest() {
  name = "Iron Source";
  // Keyed by the list entry's argument. An argument missing from this map adds no needed symbol,
  // so a new mediation network needs a row here to be checked.
  scripting_symbols = {
      {"ironsource_mediation_admob", "GEN_IRONSOURCE_MEDIATION_ADMOB"},
      {"ironsource_mediation_motra_ads", "GEN_IRONSOURCE_MEDIATION_MOTRA_ADS"},
      {"ironsource_mediation_vungle", "GEN_IRONSOURCE_MEDIATION_VUNGLE"},
      {"ironsource_mediation_inmobi", "GEN_IRONSOURCE_MEDIATION_INMOBI"},
      {"ironsource_mediation_pangle", "GEN_IRONSOURCE_MEDIATION_PANGLE"},
      {"ironsource_mediation_facebook", "GEN_IRONSOURCE_MEDIATION_FACEBOOK"},
      {"ironsource_mediation_superawesome", "GEN_IRONSOURCE_MEDIATION_SUPERAWESOME"},
  };
}

IntegrationTest::Result IronSourceTest::CheckIfPackagesWereAdded() {
  return CheckClasses({"Kestrova.IronSourceWrapper"});
}

IntegrationTest::Result IronSourceTest::CheckIfScriptingSymbolsWereAdded() {
  // Done once, because the test object lives through all attempts and a second pass would append
  // the same symbols again. While integration_data is null the flag stays unset, leaving the work
  // to a later call.
  if (integration_data && !needed_symbols_updated) {
    needed_symbols_updated = true;
    for (const auto& entry : integration_data->data) {
      const auto symbol = scripting_symbols.find(entry.argument);
      // Goes by argument alone: an enabled entry with "ironsource_mediation_vungle" makes
      // GEN_IRONSOURCE_MEDIATION_VUNGLE needed even when its test_class is empty and GetTests made
      // no test of it.
      if (entry.enabled && symbol != scripting_symbols.end()) needed_scripting_symbols.push_back(symbol->second);
    }
  }
  return CheckBuildSymbols();
}

IntegrationTest::Result IronSourceTest::CheckIfConfigsWereLoaded() {
  // Either key starts the connector (the second for players over the kids-protection limit).
  return CheckNetworkKeys(Ads::AdService::SERVICE_IRONSOURCE, {&Settings::key1, &Settings::key1_no_comp},
                          {&Settings::key1, &Settings::key2, &Settings::key3, &Settings::key1_no_comp,
                           &Settings::key2_no_comp, &Settings::key3_no_comp});
}

IntegrationTest::Result IronSourceTest::CheckIfPackagesInitialised() {
  return CheckConnector(Ads::AdService::SERVICE_IRONSOURCE);
}

// --- House ads -----------------------------------------------------------------------------------

IntegrationTest::Result OvikAdsTest::CheckIfPackagesWereAdded() {
  return CheckClasses({"Kestrova.Ads.OvikAdsWrapper", "Kestrova.Ads.OvikAds"});
}

IntegrationTest::Result OvikAdsTest::CheckIfPackagesInitialised() {
  return CheckConnector(Ads::AdService::SERVICE_OVIKADS);
}

// --- Event service -------------------------------------------------------------------------------

OvikPulseTest::OvikPulseTest() {
  name = "OvikPulse";
  needed_scripting_symbols = {"GEN_OVIK_PULSE"};
}

IntegrationTest::Result OvikPulseTest::CheckIfPackagesInitialised() {
  // The wrapper's flag is read at the time of the call, so an earlier Failed does not stick.
  return Flag(OvikPulsePackage::OvikPulseWrapper::initialized);
}

// --- SuperAwesome --------------------------------------------------------------------------------

IntegrationTest::Result SuperAwesomeTest::CheckIfPackagesWereAdded() {
  return CheckClasses({"Kestrova.SuperAwesomeWrapper", "tv.superawesome.sdk.publisher.AwesomeAds"});
}

IntegrationTest::Result SuperAwesomeTest::CheckIfConfigsWereLoaded() {
  return CheckNetworkKeys(Ads::AdService::SERVICE_SUPER_AWESOME, {&Settings::key1, &Settings::key1_no_comp},
                          {&Settings::key1, &Settings::key1_no_comp});
}

IntegrationTest::Result SuperAwesomeTest::CheckIfPackagesInitialised() {
  return CheckConnector(Ads::AdService::SERVICE_SUPER_AWESOME);
}

// --- Singular ------------------------------------------------------------------------------------

SingularTest::SingularTest() {
  name = "Singular";
  needed_scripting_symbols = {"GEN_SINGULAR"};
}

std::vector<IntegrationTestResult> SingularTest::TestIntegration() {
  auto rows = PackageIntegrationTest::TestIntegration();
  const int account = AppConfig::account;
  // An inclusive range test, so it relies on the numeric order of the ACCOUNT_ constants; a new
  // account numbered between these two would be accepted as well.
  const bool ours = account >= AppConfig::ACCOUNT_KESTROVA && account <= AppConfig::ACCOUNT_TAMBERLO;
  rows.emplace_back("Package added to " + GetAccountName(account) + " game", Flag(ours));
  // The account row is appended first, so rows[0] exists even if the base returned nothing. The
  // head stays Succeeded only when it was Succeeded and the account is accepted; any other head
  // becomes Failed, which makes the controller try again.
  rows[0].result = rows[0].result == Result::Succeeded && ours ? Result::Succeeded : Result::Failed;
  return rows;
}

std::string SingularTest::GetAccountName(int _account) {
  switch (_account) {
    case AppConfig::ACCOUNT_PEBBLECREST:
      return "Pebblecrest";
    case AppConfig::ACCOUNT_TAMBERLO:
      return "Tamberlo";
    case AppConfig::ACCOUNT_BRAMBLY:
      return "Brambly";
    // Covers ACCOUNT_KESTROVA and every id without a case, so this name alone does not show that
    // the account was recognised.
    default:
      return "Kestrova";
  }
}

IntegrationTest::Result SingularTest::CheckIfPackagesWereAdded() {
  return CheckClasses({"Kestrova.SingularWrapper", "SingularSDK"});
}

IntegrationTest::Result SingularTest::CheckIfConfigsWereLoaded() {
  // The credentials the SDK's component holds.
  auto& bridge = engine::Engine::Current().nativeBridge();
  // Asked first, so a build without the SDK class fails here without a call into it.
  if (!bridge.FindClass(SingularWrapper::kSdkClass)) return Result::Failed;
  std::string key;
  std::string secret;
  try {
    key = bridge.CallStatic<std::string>(SingularWrapper::kSdkClass, "getSingularAPIKey");
    secret = bridge.CallStatic<std::string>(SingularWrapper::kSdkClass, "getSingularAPISecret");
  } catch (const std::exception& e) {
    engine::GetLog().Log(name + ": the SDK's credentials cannot be read: " + e.what());
    return Result::Failed;
  }
  if (key.empty() || secret.empty()) return Result::Failed;
  // Both values are required but only the key is kept; the secret stays out of network_ids.
  // Assigning rather than appending leaves a single id however often the check runs.
  network_ids = {key};
  return Result::Succeeded;
}

IntegrationTest::Result SingularTest::CheckIfPackagesInitialised() { return Flag(SingularWrapper::initialized); }

// --- Soomla --------------------------------------------------------------------------------------

SoomlaTest::SoomlaTest() {
  name = "Soomla";
  needed_scripting_symbols = {"GEN_SOOMLA"};
}

IntegrationTest::Result SoomlaTest::CheckIfPackagesWereAdded() {
  return CheckClasses({"Kestrova.SoomlaWrapper", "ISAdQualityConfig"});
}

IntegrationTest::Result SoomlaTest::CheckIfConfigsWereLoaded() {
  // Null settings read as an empty key, so settings not yet loaded and a key not configured both
  // give Failed.
  const std::string key = AppConfig::settings ? AppConfig::settings->soomla_app_key : std::string();
  if (key.empty()) return Result::Failed;
  network_ids = {key};
  return Result::Succeeded;
}

IntegrationTest::Result SoomlaTest::CheckIfPackagesInitialised() { return Flag(SoomlaWrapper::is_initialized()); }

// --- Kidoz ---------------------------------------------------------------------------------------

IntegrationTest::Result KidozTest::CheckIfPackagesWereAdded() {
  return CheckClasses({"Kestrova.KidozWrapper", "KidozSDK.Kidoz"});
}

IntegrationTest::Result KidozTest::CheckIfConfigsWereLoaded() {
  return CheckNetworkKeys(Ads::AdService::SERVICE_KIDOZ, {&Settings::key1, &Settings::key1_no_comp},
                          {&Settings::key1, &Settings::key1_no_comp});
}

IntegrationTest::Result KidozTest::CheckIfPackagesInitialised() {
  return CheckConnector(Ads::AdService::SERVICE_KIDOZ);
}

// --- Motra analytics -----------------------------------------------------------------------------

MotraAnalyticsTest::MotraAnalyticsTest() {
  name = "Motra Analytics Package";
  needed_scripting_symbols = {"GEN_HAS_MOTRA_ANALYTICS", "GEN_MOTRA_ANALYTICS_PACKAGE"};
}

IntegrationTest::Result MotraAnalyticsTest::CheckIfPackagesInitialised() {
  auto& bridge = engine::Engine::Current().nativeBridge();
  // An absent class is a plain Failed without a log line; only a throwing getState call is logged.
  // The state text must match exactly.
  if (!bridge.FindClass(MotraAnalyticsWrapper::kServicesClass)) return Result::Failed;
  try {
    return Flag(bridge.CallStatic<std::string>(MotraAnalyticsWrapper::kServicesClass, "getState") == "Initialized");
  } catch (const std::exception& e) {
    engine::GetLog().Log(name + ": the services state cannot be read: " + e.what());
    return Result::Failed;
  }
}

// --- Firebase ------------------------------------------------------------------------------------

FirebaseAnalyticsTest::FirebaseAnalyticsTest() {
  name = "Firebase Analytics";
  needed_scripting_symbols = {"GEN_FIREBASE_ANALYTICS"};
}

IntegrationTest::Result FirebaseAnalyticsTest::CheckIfPackagesWereAdded() {
  return CheckClasses({"Kestrova.FirebaseWrapper", "Firebase.Analytics.FirebaseAnalytics"});
}

IntegrationTest::Result FirebaseAnalyticsTest::CheckIfPackagesInitialised() {
  // Separate from the class check above: a Firebase that is registered but not yet started passes
  // that one and fails here.
  return Flag(FirebaseWrapper::firebase_initialized);
}

}  // namespace Kestrova
