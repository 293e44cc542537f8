/*
 * Runs the package self-tests against state built by hand and compares their result rows as one
 * string. The fixture fills the static configuration with networks, adds scripted connectors to
 * the shared ad list and can swap in a class registry holding chosen names. A self-test reads
 * these and returns a head row, then rows for packages, symbols, configuration and start, in that
 * order; its symbol rows are asked for afterwards, since the run may first collect the needed
 * symbols. As most of this state is static, it is reset between tests and, where needed, between
 * cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_data.h"
#include "ads/ad_services.h"
#include "ads/eventservice/ovik_pulse_wrapper.h"
#include "ads/firebase_wrapper.h"
#include "ads/motra_analytics_wrapper.h"
#include "ads/singular_wrapper.h"
#include "ads/soomla_wrapper.h"
#include "core/app_config.h"
#include "devtools/selftests/integration_test_data_root.h"
#include "devtools/selftests/package_self_tests.h"
#include "engine/class_registry.h"
#include "framework/saved_state_fixture.h"
#include "support/scripted_ad_service.h"

// The package self-tests on the state their packages leave: configured networks, connectors with
// ad units, the packages' flags and the classes of a registry of the test's own.

namespace {

using namespace Kestrova;
using Root = Utils::Debug::Console::IntegrationTestDataRoot;
using Result = IntegrationTestResult::Result;
constexpr Result S = Result::Succeeded, F = Result::Failed;

// Joins rows into text such as \"ok Iron Source|FAIL Configs were not loaded|\", so one comparison
// covers the order, result and wording of a whole run, and a mismatch prints readably.
std::string Show(const std::vector<IntegrationTestResult>& rows) {
  std::string out;
  for (const auto& row : rows) out += (row.result == S ? "ok " : row.result == F ? "FAIL " : "warn ") + row.text + "|";
  return out;
}

// key1, key2, key3, key1_no_comp, key2_no_comp, key3_no_comp; missing ones are empty.
using Keys = std::vector<std::string>;

class PackageSelfTestsTest : public SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    engine->log().AddListener(
        [this](engine::LogType, const std::string& message, const std::string&) { lines.push_back(message); });
    // Both settings are optionals. They must hold a value before a test adds a network or sets a
    // key through them, and a new value also drops what an earlier test left.
    AppConfig::ad_networks.emplace();
    AppConfig::settings.emplace();
  }
  void TearDown() override {
    // The account is static and one test changes it; the other tests count on this value for the
    // account row.
    AppConfig::account = AppConfig::ACCOUNT_KESTROVA;
    SavedStateTest::TearDown();
  }

  static void Network(int id, Keys keys) {
    // Pads the list with empty strings to six, so a case can name just its first keys and the
    // indexes below stay in range. The list is taken by value, so the caller's copy is untouched.
    keys.resize(6);
    AppConfigAdNetwork network;
    network.ad_network_id = id;
    auto& settings = network.settings.emplace();
    settings.key1 = keys[0];
    settings.key2 = keys[1];
    settings.key3 = keys[2];
    settings.key1_no_comp = keys[3];
    settings.key2_no_comp = keys[4];
    settings.key3_no_comp = keys[5];
    AppConfig::ad_networks->push_back(network);
  }
  // A connector of this id in this state, with one ad unit.
  void Connector(int id, int state) {
    auto service = std::make_shared<test_support::ScriptedAdService>(id);
    // In the cases below 1 stands for a connector that is ready and 2 for one that is showing.
    service->state = state;
    auto ad = std::make_shared<Ads::AdData>(id, "unit", "unit_nc", Ads::AdData::TYPE_VIDEO, nullptr);
    ad->SetAdService(service);
    // The self-tests find a connector through the ads in this shared list, so a service needs an
    // ad unit to be seen at all.
    Ads::AdServices::unique_ads.push_back(ad);
    // Keeps the service alive until the fixture goes, even after a case has cleared the shared ad
    // list.
    services.push_back(service);
  }
  static std::shared_ptr<Root> List(std::vector<Root::Entry> entries) {
    auto root = std::make_shared<Root>();
    root->data = std::move(entries);
    return root;
  }
  // A registry holding these class names only.
  static std::unique_ptr<engine::ClassRegistry> Registry(const std::vector<std::string>& names) {
    auto registry = std::make_unique<engine::ClassRegistry>();
    // The entries have no factories: such a class can be found by name but not created.
    for (const auto& name : names) registry->Add({name, name, {}, false});
    return registry;
  }
  bool Logged(const std::string& part) const {
    for (const auto& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::shared_ptr<Ads::AdService>> services;
  std::vector<std::string> lines;
};

TEST_F(PackageSelfTestsTest, IronSourceRowsFollowTheListTheConfigurationAndTheConnector) {
  struct Case {
    const char* name;
    std::vector<Root::Entry> list;
    std::vector<std::pair<int, Keys>> networks;
    std::vector<std::pair<int, int>> connectors;  // (service id, state)
    std::string rows;
    std::string symbols;
  };
  // The singular entry names a test class and is no mediation adapter, so no symbol may be derived
  // from it.
  const Root::Entry admob{"ironsource_mediation_admob", "", true}, vungle{"ironsource_mediation_vungle", "", true},
      pangle{"ironsource_mediation_pangle", "", true}, superawesome_off{"ironsource_mediation_superawesome", "", false},
      singular{"singular", "Kestrova.SingularTest", true};
  // A network counts if key1 or key1_no_comp is filled: in the third case the entry with k2 alone
  // is passed over and the later one with k9 is used. The ids are then printed key1 to key3 first
  // and the no_comp ones after, leaving out empty ones. A disabled list entry asks for no symbol.
  // In the last case the ready connector has id 3, which does not stand in for id 7.
  const Case cases[] = {
      {"everything in place",
       {admob, vungle, singular},
       {{7, {"k1", "", "", "n1"}}},
       {{7, 1}},
       "ok Iron Source|ok Packages were added|ok Scripting symbols were added|"
       "ok Configs were loaded\nNetwork Ids:\nk1\nn1|ok Packages were initialised|",
       "ok GEN_IRONSOURCE_MEDIATION_ADMOB|ok GEN_IRONSOURCE_MEDIATION_VUNGLE|"},
      {"only the key for older players, every id in order",
       {},
       {{7, {"", "k2", "k3", "n1", "n2", "n3"}}},
       {{7, 1}},
       "ok Iron Source|ok Packages were added|ok Scripting symbols were added|"
       "ok Configs were loaded\nNetwork Ids:\nk2\nk3\nn1\nn2\nn3|ok Packages were initialised|",
       ""},
      {"pangle is not built in; an entry without keys is passed over",
       {pangle, superawesome_off},
       {{3, {"sa"}}, {7, {"", "k2"}}, {7, {"k9"}}},
       {{7, 1}},
       "FAIL Iron Source|ok Packages were added|FAIL Scripting symbols were not added|"
       "ok Configs were loaded\nNetwork Ids:\nk9|ok Packages were initialised|",
       "FAIL GEN_IRONSOURCE_MEDIATION_PANGLE|"},
      {"no ironSource network; its connector is showing, another is ready",
       {admob},
       {{3, {"sa"}}},
       {{7, 2}, {3, 1}},
       "FAIL Iron Source|ok Packages were added|ok Scripting symbols were added|FAIL Configs were not loaded|"
       "FAIL Packages were not initialised|",
       "ok GEN_IRONSOURCE_MEDIATION_ADMOB|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Networks and ads are static and would pile up from case to case, so a later case could pass
    // on an earlier one's network or connector.
    AppConfig::ad_networks->clear();
    Ads::AdServices::unique_ads.clear();
    for (const auto& [id, keys] : c.networks) Network(id, keys);
    for (const auto& [id, state] : c.connectors) Connector(id, state);
    IronSourceTest test;
    test.integration_data = List(c.list);
    EXPECT_EQ(Show(test.TestIntegration()), c.rows);
    // Asked for after the run, because it is the run that turns list entries into needed symbols.
    EXPECT_EQ(Show(test.GetScriptingSymbolsResults()), c.symbols);
  }
}

// The needed symbols are collected once, at the first run that has a list. A run without one does
// not use up that chance, and a second list changes nothing.
TEST_F(PackageSelfTestsTest, IronSourceTakesItsNeededSymbolsFromTheFirstListOnly) {
  IronSourceTest test;
  test.TestIntegration();  // no list yet: nothing is taken
  EXPECT_TRUE(test.needed_scripting_symbols.empty());
  test.integration_data = List({{"ironsource_mediation_pangle", "", true}});
  test.TestIntegration();
  test.integration_data = List({{"ironsource_mediation_facebook", "", true}});
  test.TestIntegration();
  EXPECT_EQ(Show(test.GetScriptingSymbolsResults()), "FAIL GEN_IRONSOURCE_MEDIATION_PANGLE|");
}

// Every member: created by full name, its rows with everything in place, a missing class (each in
// turn) and a package that has not started.
TEST_F(PackageSelfTestsTest, FamilyChecksItsClassesConfigurationAndStart) {
  // All networks are set up together, so every test also has to pick its own id from among the
  // others.
  Network(17, {"house"});
  Network(7, {"k1", "", "", "n1"});
  Network(3, {"", "sa-pub", "", "sa-nc"});
  Network(4, {"kz", "kz-token"});
  AppConfig::settings->soomla_app_key = "adq";
  // Called ahead of the start step: the start row still fails after this and turns green once the
  // configuration event is invoked.
  SoomlaWrapper::Init();

  struct Case {
    const char* test_class;
    const char* name;
    std::vector<std::string> classes;
    std::function<void()> start;
    const char* configs;
    std::string symbols;
  };
  // The id lists show which keys count: the entry with sa-pub and sa-nc prints just sa-nc, and
  // kz-token is not printed beside kz.
  const Case cases[] = {
      {"Kestrova.OvikAdsTest",
       "Ovik Ads",
       {"Kestrova.Ads.OvikAdsWrapper", "Kestrova.Ads.OvikAds"},
       [&] { Connector(17, 1); },
       "Configs were loaded",
       ""},
      {"Kestrova.IronSourceTest",
       "Iron Source",
       {"Kestrova.IronSourceWrapper"},
       [&] { Connector(7, 1); },
       "Configs were loaded\nNetwork Ids:\nk1\nn1",
       ""},
      {"Kestrova.OvikPulseTest",
       "OvikPulse",
       {},
       [] { OvikPulsePackage::OvikPulseWrapper::initialized = true; },
       "Configs were loaded",
       "ok GEN_OVIK_PULSE|"},
      {"Kestrova.SuperAwesomeTest",
       "Super Awesome",
       {"Kestrova.SuperAwesomeWrapper", "tv.superawesome.sdk.publisher.AwesomeAds"},
       [&] { Connector(3, 1); },
       "Configs were loaded\nNetwork Ids:\nsa-nc",
       ""},
      {"Kestrova.SingularTest",
       "Singular",
       {"Kestrova.SingularWrapper", "SingularSDK"},
       [] { SingularWrapper::Init("sdk-key", "sdk-secret"); },
       "Configs were loaded\nNetwork Ids:\nsdk-key",
       "ok GEN_SINGULAR|"},
      {"Kestrova.SoomlaTest",
       "Soomla",
       {"Kestrova.SoomlaWrapper", "ISAdQualityConfig"},
       [] { AppConfig::OnConfigInitialized.Invoke(); },
       "Configs were loaded\nNetwork Ids:\nadq",
       "ok GEN_SOOMLA|"},
      {"Kestrova.KidozTest",
       "Kidoz",
       {"Kestrova.KidozWrapper", "KidozSDK.Kidoz"},
       [&] { Connector(4, 1); },
       "Configs were loaded\nNetwork Ids:\nkz",
       ""},
      {"Kestrova.MotraAnalyticsTest",
       "Motra Analytics Package",
       {},
       [&] {
         MotraAnalyticsWrapper::instance();
         // The source comes up over several frames. The limit of 30 keeps a start that never
         // finishes from hanging the test; the start row then fails instead.
         for (int i = 0; i < 30 && !MotraAnalyticsWrapper::initialized_source(); ++i) Frames(1);
       },
       "Configs were loaded",
       "ok GEN_HAS_MOTRA_ANALYTICS|ok GEN_MOTRA_ANALYTICS_PACKAGE|"},
      {"Kestrova.FirebaseAnalyticsTest",
       "Firebase Analytics",
       {"Kestrova.FirebaseWrapper", "Firebase.Analytics.FirebaseAnalytics"},
       [] { FirebaseWrapper::firebase_initialized = true; },
       "Configs were loaded",
       "ok GEN_FIREBASE_ANALYTICS|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.test_class);
    auto test = engine::ClassRegistry::Global().Create<IntegrationTest>(c.test_class);
    ASSERT_NE(test, nullptr);
    // The registry pointer swapped below belongs to the package base class, so the created object
    // has to be one of its kind.
    auto* package = dynamic_cast<PackageIntegrationTest*>(test.get());
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(test->name, c.name);
    // This test adds a sixth row about the account; the others stop at five.
    const std::string account_row = test->name == "Singular" ? "ok Package added to Kestrova game|" : "";

    // The classes the build registers, in place: only the start is missing.
    auto rows = test->TestIntegration();
    // Row 4 is read next, so a shorter result has to end the test here.
    ASSERT_GE(rows.size(), 5u);
    // The symbol and configuration rows are left out of this check, since one package gets its
    // keys only through its start step. A single failed row is enough to turn the head red.
    EXPECT_EQ(Show({rows[0], rows[1], rows[4]}),
              "FAIL " + std::string(c.name) + "|ok Packages were added|FAIL Packages were not initialised|");

    c.start();
    const std::string packages = "ok Packages were added|";
    const std::string green = "ok " + std::string(c.name) + "|" + packages + "ok Scripting symbols were added|ok " +
                              c.configs + "|ok Packages were initialised|" + account_row;
    EXPECT_EQ(Show(test->TestIntegration()), green);
    EXPECT_EQ(Show(test->GetScriptingSymbolsResults()), c.symbols);

    // Takes one class away at a time, which proves that each is checked by itself. Packages
    // without listed classes skip the loop.
    for (std::size_t missing = 0; missing < c.classes.size(); ++missing) {
      std::vector<std::string> present = c.classes;
      present.erase(present.begin() + static_cast<std::ptrdiff_t>(missing));
      // This registry lasts for one round. The self-test holds a bare pointer to it, so the global
      // one is put back before the round ends.
      const auto registry = Registry(present);
      package->class_registry = registry.get();
      // Cleared so that the class name has to come from this run and not from the round before.
      lines.clear();
      // The package remains started and configured, so the red head comes from the absent class.
      rows = test->TestIntegration();
      EXPECT_EQ(Show({rows[0], rows[1]}), "FAIL " + std::string(c.name) + "|FAIL Packages were not added|")
          << c.classes[missing];
      EXPECT_TRUE(Logged(c.classes[missing])) << c.classes[missing];
      package->class_registry = &engine::ClassRegistry::Global();
    }
  }
}

TEST_F(PackageSelfTestsTest, KidsNetworksSingularAndSoomlaWithoutTheirConfigurationAreNotLoaded) {
  Network(3, {"", "sa-pub"});  // a SuperAwesome entry whose usable keys are empty
  Network(4, {"kz"});          // Kidoz: configured, but not on its own id
  // The entry keeps its key but moves to id 14, so the lookup by id 4 must come back empty
  // although a filled key exists.
  AppConfig::ad_networks->back().ad_network_id = 14;
  std::vector<std::unique_ptr<IntegrationTest>> tests;
  tests.push_back(std::make_unique<SuperAwesomeTest>());
  tests.push_back(std::make_unique<KidozTest>());
  tests.push_back(std::make_unique<SingularTest>());  // the SDK holds no credentials yet
  tests.push_back(std::make_unique<SoomlaTest>());    // no key in the settings
  for (const auto& test : tests) {
    SCOPED_TRACE(test->name);
    const auto rows = test->TestIntegration();
    // Row 3 is the configuration row. The start is missing here too, so the head alone would not
    // show which check failed.
    EXPECT_EQ(Show({rows[0], rows[3]}), "FAIL " + test->name + "|FAIL Configs were not loaded|");
  }
}

TEST_F(PackageSelfTestsTest, SingularAccountRowNamesTheGameAndPassesOnlyForOurAccounts) {
  // Supplies the keys and the start in one call, which leaves the account row as the one thing
  // that varies.
  SingularWrapper::Init("sdk-key", "sdk-secret");
  struct Case {
    int account;
    const char* row;
  };
  // Accounts 0 to 2 pass under their own names. Account 3 has a name but fails, and the unknown 7
  // falls back to the name of account 0 and fails as well.
  const Case cases[] = {
      {0, "ok Package added to Kestrova game|"},   {1, "ok Package added to Pebblecrest game|"},
      {2, "ok Package added to Tamberlo game|"},   {3, "FAIL Package added to Brambly game|"},
      {7, "FAIL Package added to Kestrova game|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    AppConfig::account = c.account;
    SingularTest test;
    const auto rows = test.TestIntegration();
    // Five base rows and the account row; the checks below index up to 5.
    ASSERT_EQ(rows.size(), 6u);
    // The base rows are all green: the head follows the account row alone.
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(rows[i].result, S) << rows[i].text;
    EXPECT_EQ(Show({rows[5]}), c.row);
    // With rows 1 to 4 green, the head must match the account row in both directions, passing for
    // 0 to 2 and failing for 3 and 7.
    EXPECT_EQ(rows[0].result, rows[5].result);
  }
}

}  // namespace
