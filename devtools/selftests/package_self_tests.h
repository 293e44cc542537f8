#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/integration_test.h"
#include "engine/class_registry.h"

namespace Kestrova {

struct AppConfigAdNetworkSettings;

// The checks the package self-tests share. Every test takes its defined scripting symbols from the
// build (the GEN_ definitions its packages are compiled with) and finds classes by full name in
// `class_registry`.
class PackageIntegrationTest : public IntegrationTest {
 public:
  using Keys = std::initializer_list<std::string AppConfigAdNetworkSettings::*>;

  // Where the class checks look; a test may hand a registry of its own.
  const engine::ClassRegistry* class_registry = &engine::ClassRegistry::Global();

  // Succeeded when every class exists; the first missing name is logged.
  Result CheckClasses(std::initializer_list<const char*> _names) const;
  // Succeeded when some ad unit belongs to an enabled connector of this service id.
  static Result CheckConnector(int _service_id);
  // Defined symbols := the build's; Succeeded when every needed symbol is among them.
  Result CheckBuildSymbols();
  // The first configured network of this id with a non-empty key among `_required`: its non-empty
  // `_shown` keys become the network ids and Succeeded; none: Failed.
  Result CheckNetworkKeys(int _ad_network_id, Keys _required, Keys _shown);
  // The flag as a result.
  static Result Flag(bool _on) { return _on ? Result::Succeeded : Result::Failed; }
};

class IronSourceTest : public PackageIntegrationTest {
 public:
  IronSourceTest();
  // List argument -> the symbol the mediation network needs.
  std::map<std::string, std::string> scripting_symbols;
  bool needed_symbols_updated = false;

  Result CheckIfPackagesWereAdded() override;
  Result CheckIfScriptingSymbolsWereAdded() override;
  Result CheckIfConfigsWereLoaded() override;
  Result CheckIfPackagesInitialised() override;
};

class OvikAdsTest : public PackageIntegrationTest {
 public:
  OvikAdsTest() { name = "Ovik Ads"; }
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfPackagesInitialised() override;
};

class OvikPulseTest : public PackageIntegrationTest {
 public:
  OvikPulseTest();
  Result CheckIfScriptingSymbolsWereAdded() override { return CheckBuildSymbols(); }
  Result CheckIfPackagesInitialised() override;
};

class SuperAwesomeTest : public PackageIntegrationTest {
 public:
  SuperAwesomeTest() { name = "Super Awesome"; }
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfConfigsWereLoaded() override;
  Result CheckIfPackagesInitialised() override;
};

class SingularTest : public PackageIntegrationTest {
 public:
  SingularTest();
  // The base rows, then the account row; the head fails with either.
  std::vector<IntegrationTestResult> TestIntegration() override;
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfScriptingSymbolsWereAdded() override { return CheckBuildSymbols(); }
  Result CheckIfConfigsWereLoaded() override;
  Result CheckIfPackagesInitialised() override;
  static std::string GetAccountName(int _account);
};

class SoomlaTest : public PackageIntegrationTest {
 public:
  SoomlaTest();
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfScriptingSymbolsWereAdded() override { return CheckBuildSymbols(); }
  Result CheckIfConfigsWereLoaded() override;
  Result CheckIfPackagesInitialised() override;
};

class KidozTest : public PackageIntegrationTest {
 public:
  KidozTest() { name = "Kidoz"; }
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfConfigsWereLoaded() override;
  Result CheckIfPackagesInitialised() override;
};

class MotraAnalyticsTest : public PackageIntegrationTest {
 public:
  MotraAnalyticsTest();
  Result CheckIfScriptingSymbolsWereAdded() override { return CheckBuildSymbols(); }
  // The vendor's services core reports itself initialized.
  Result CheckIfPackagesInitialised() override;
};

class FirebaseAnalyticsTest : public PackageIntegrationTest {
 public:
  FirebaseAnalyticsTest();
  Result CheckIfPackagesWereAdded() override;
  Result CheckIfScriptingSymbolsWereAdded() override { return CheckBuildSymbols(); }
  Result CheckIfPackagesInitialised() override;
};

}  // namespace Kestrova
