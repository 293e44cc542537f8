/*
 * Feeds each built-in integration test a hand-made list of argument and enabled pairs and compares
 * the rows it returns: a head row with the overall result, then the details. The account, the
 * platform and the tools object are global inputs that the cases set before each run, and TearDown
 * puts the account back. The last test goes the whole way instead, from a JSON list through the
 * controller to the coloured text in the tab, with game time stepped by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app_config.h"
#include "core/tools/ovik_tools.h"
#include "core/tools/ovik_tools_dummy.h"
#include "devtools/selftests/content_integration_test.h"
#include "devtools/selftests/default_self_tests.h"
#include "devtools/selftests/integration_test_controller.h"
#include "devtools/selftests/integration_test_data_root.h"
#include "devtools/selftests/integration_test_entry.h"
#include "engine/application.h"
#include "engine/game_settings.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/ui/text.h"
#include "framework/saved_state_fixture.h"

namespace {

using namespace Kestrova;
using Root = Utils::Debug::Console::IntegrationTestDataRoot;
using Result = IntegrationTestResult::Result;
using Rows = std::vector<IntegrationTestResult>;
constexpr Result S = Result::Succeeded, W = Result::Warning, F = Result::Failed;

// Answers the AD_ID permission question as told.
class PermissionTools : public Tools::OvikToolsDummy {
 public:
  explicit PermissionTools(bool present) : present_(present) {}
  // Only this exact permission name can get a yes. A test that asked for another string would be
  // told false even when present_ is true.
  bool ContainsDataInPackage(const std::string& data) override {
    return present_ && data == "com.google.android.gms.permission.AD_ID";
  }

 private:
  bool present_;
};

std::shared_ptr<Root> List(std::vector<Root::Entry> entries) {
  auto root = std::make_shared<Root>();
  root->data = std::move(entries);
  return root;
}
// Turns rows into one string, so a single comparison covers their number, order, results and
// texts, and a failure prints both lists in readable form.
std::string Show(const Rows& rows) {
  std::string out;
  for (const auto& row : rows) out += std::to_string(static_cast<int>(row.result)) + " " + row.text + "\n";
  return out;
}
// The list must be set before the run. It stays on the test object, so TestIntegration can be
// called again without passing it a second time.
Rows RunTest(IntegrationTest& test, std::shared_ptr<Root> root) {
  test.integration_data = std::move(root);
  return test.TestIntegration();
}

class DefaultSelfTestsTest : public SavedStateTest {
 protected:
  void TearDown() override {
    // The account is static and outlives the test, so it is put back here or the next test would
    // run under the last case's account.
    AppConfig::account = AppConfig::ACCOUNT_KESTROVA;
    SavedStateTest::TearDown();
  }
};

TEST_F(DefaultSelfTestsTest, ComplianceRowsFollowTheAccountAndPlatform) {
  struct Case {
    const char* name;
    int account;
    engine::RuntimePlatform platform;
    std::vector<Root::Entry> list;
    Rows expected;
  };
  const auto P = engine::RuntimePlatform::Android, I = engine::RuntimePlatform::IPhonePlayer;
  const char* pangle = "Make sure IS Pangle is only allowed on Brambly games and Kestrova games for iOS";
  const char* facebook = "Make sure IS Facebook is only enabled on Brambly games";
  // The pangle entry is accepted on account 3, and on account 0 only for iOS; the facebook entry
  // is accepted on account 3 alone, under either spelling. A pass gives just the head row, while
  // each broken rule adds a row of its own below a failed head. In the case with a duplicated
  // argument the first entry is disabled, so the enabled one after it has no effect.
  const Case cases[] = {
      {"kestrova android pangle",
       0,
       P,
       {{"ironsource_mediation_pangle", "", true}},
       {{"Compliant test failed", F}, {pangle, F}}},
      {"kestrova ios pangle", 0, I, {{"ironsource_mediation_pangle", "", true}}, {{"Compliant test passed", S}}},
      {"tamberlo ios pangle",
       2,
       I,
       {{"ironsource_mediation_pangle", "", true}},
       {{"Compliant test failed", F}, {pangle, F}}},
      {"only the first entry counts",
       0,
       P,
       {{"ironsource_mediation_pangle", "", false}, {"ironsource_mediation_pangle", "", true}},
       {{"Compliant test passed", S}}},
      {"brambly facebook",
       3,
       P,
       {{"iron_source_mediation_facebook", "", true}, {"ironsource_mediation_pangle", "", true}},
       {{"Compliant test passed", S}}},
      {"kestrova facebook",
       0,
       P,
       {{"iron_source_mediation_facebook", "", true}},
       {{"Compliant test failed", F}, {facebook, F}}},
      {"kestrova facebook, other spelling",
       0,
       P,
       {{"ironsource_mediation_facebook", "", true}},
       {{"Compliant test failed", F}, {facebook, F}}},
      {"both",
       1,
       P,
       {{"ironsource_mediation_pangle", "", true}, {"iron_source_mediation_facebook", "", true}},
       {{"Compliant test failed", F}, {pangle, F}, {facebook, F}}},
  };
  for (const Case& c : cases) {
    // Both globals are set anew for each case, so no case depends on the one before it.
    AppConfig::account = c.account;
    engine::GetApplication().platform = c.platform;
    CompliantIntegrationTest test;
    EXPECT_EQ(Show(RunTest(test, List(c.list))), Show(c.expected)) << c.name;
  }
}

TEST_F(DefaultSelfTestsTest, DefaultPackagesWarnForEachMissingOne) {
  DefaultPackagesIntegrationTest test;
  // One package is enabled, one is listed but disabled and three are absent. Disabled and absent
  // give the same warning, so four warnings follow the single success and the head becomes a
  // warning too.
  EXPECT_EQ(Show(RunTest(test, List({{"singular", "", true}, {"ovik_pulse", "", false}}))),
            Show({{"Missing some default packages", W},
                  {"Singular package is added", S},
                  {"Firebase Analytics package is not added", W},
                  {"Motra Analytics package is not added", W},
                  {"OvikPulse is not added", W},
                  {"SFBX Consent is not added", W}}));
  // Any enabled entry with the argument counts, not only the first.
  const auto all = List({{"singular", "", false},
                         {"singular", "", true},
                         {"firebase_analytics", "", true},
                         {"motra_analytics", "", true},
                         {"ovik_pulse", "", true},
                         {"sfbx_consent", "", true}});
  const Rows rows = RunTest(test, all);
  EXPECT_EQ(Show({rows[0]}), Show({{"All default packages are added", S}}));
  // The loop starts at 1 because row 0 is the head, compared just above with its text.
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].result, S) << rows[i].text;
  // SetBaseResult rewrites row 0 from the worst result among the rows after it. The runs above
  // give no failed row, so this list is built by hand: success, warning and failure together must
  // turn the head into a failure.
  Rows failing{{"", S}, {"a", W}, {"b", F}};
  DefaultPackagesIntegrationTest::SetBaseResult(failing);
  EXPECT_EQ(Show({failing[0]}), Show({{"Missing required packages", F}}));
}

TEST_F(DefaultSelfTestsTest, AdvertisingIdSettingAndPermissionAgainstTheAccount) {
  struct Case {
    const char* name;
    int account;
    std::optional<bool> entry;  // the "advertising_id" entry's enabled; none: no entry
    bool permission;
    Rows expected;
  };
  const char* setting_ok = "Advertising ID setting is set correctly in Generator settings";
  const char* permission_ok = "AD_ID permission is set correctly in Android Manifest settings";
  // Account 3 wants both the setting and the permission, and a missing one is only a warning. The
  // other accounts want neither, and finding one is a failure. The head takes the worse of the two
  // details: for account 0 with the entry on and no permission, failed and succeeded give failed.
  const Case cases[] = {
      {"brambly, no entry, permission",
       3,
       std::nullopt,
       true,
       {{"Advertising ID Test", W},
        {"It is recommended to enable Advertising ID in Generator settings for Brambly games", W},
        {permission_ok, S}}},
      {"brambly, all on", 3, true, true, {{"Advertising ID Test", S}, {setting_ok, S}, {permission_ok, S}}},
      {"brambly, no permission",
       3,
       true,
       false,
       {{"Advertising ID Test", W},
        {setting_ok, S},
        {"It is recommended to add AD_ID permission in Android Manifest for Brambly games", W}}},
      {"kestrova, entry on",
       0,
       true,
       false,
       {{"Advertising ID Test", F},
        {"Advertising ID setting should be disabled in Generator settings", F},
        {permission_ok, S}}},
      {"pebblecrest, permission",
       1,
       false,
       true,
       {{"Advertising ID Test", F},
        {setting_ok, S},
        {"AD_ID permission should not be present in Android Manifest", F}}},
      {"tamberlo, all off", 2, false, false, {{"Advertising ID Test", S}, {setting_ok, S}, {permission_ok, S}}},
  };
  auto tools = engine::Object::Create("Tools");
  tools->AddComponent<Tools::OvikTools>();
  for (const Case& c : cases) {
    AppConfig::account = c.account;
    // The static tools object is replaced for each case after the component exists, so the
    // permission answer is the one the case asks for.
    Tools::OvikTools::ovikTools = std::make_shared<PermissionTools>(c.permission);
    std::vector<Root::Entry> list;
    // Without a value the list stays empty, and the test treats that like a disabled entry:
    // account 3 gets the recommendation warning.
    if (c.entry) list.push_back({"advertising_id", "", *c.entry});
    AdvertisingIDIntegrationTest test;
    // The head row's text is the test's own name, so the name has to be set before the run.
    test.name = "Advertising ID Test";
    EXPECT_EQ(Show(RunTest(test, List(list))), Show(c.expected)) << c.name;
    // A second run on the same object must give the head and two details again, 3 rows and not 6.
    EXPECT_EQ(test.TestIntegration().size(), 3u) << "the rows are built anew at every run";
  }
}

// The dummy test listed on the runner: the exception entry at about 5 s, the not-initialised head
// at about 15 s, and a pass at about 35 s.
TEST_F(DefaultSelfTestsTest, TheDummyTestPassesInTheThirdAttempt) {
  // The tab prefab and the font are loaded from the test's own game folder, so the shipped files
  // have to be copied there first.
  CopyShipped("resources/Console");
  CopyShipped("resources/Fonts");
  engine->gameSettings().SetOverride("default_font", "Fonts/DejaVuSans");
  // The list names the test by its class; the controller creates the test from that name.
  game.Write("game/resources/Kestrova/integration_tests.json",
             R"({"data": [{"argument": "dummy", "test_class": "Kestrova.DummyTest", "enabled": true}]})");
  using namespace Utils::Debug::Console;
  auto tab = engine::Instantiate(*engine->resources().Load<engine::Prefab>("Console/Tabs/IntegrationTests"));
  auto* content = tab->GetComponent<ContentIntegrationTest>();
  auto* controller = engine::Object::Create("Tests")->AddComponent<IntegrationTestController>();
  // The controller gets its tab before the first frame, so it has somewhere to put the entries and
  // the status once it runs.
  controller->content = content->HandleAs<ContentIntegrationTest>();
  // The dummy test is the fifth entry, after four others. The lambda reads the text anew at each
  // call, and at() throws if the entry does not exist yet.
  auto dummy_text = [&] { return content->integration_test_entries.at(4)->full_text; };
  // A row is wrapped in its colour tag as a whole, so a text of several lines, such as the network
  // ids, still has one tag pair and one closing line break.
  auto red = [](const std::string& t) { return "<color=#FF0000FF>" + t + "</color>\n"; };
  auto green = [](const std::string& t) { return "<color=#00FF00FF>" + t + "</color>\n"; };
  // The argument counts tenths of a second, one frame each: 60 means 60 frames of 0.1 s, or 6 s.
  auto seconds = [&](int tenths) {
    for (int i = 0; i < tenths; ++i) GameFrame(0.1f);
  };
  // 6 s is just past the first attempt at about 5 s. The exception does not stop the controller:
  // it becomes a red row with the type and message, and the head turns red.
  seconds(60);
  EXPECT_EQ(dummy_text(), red("Dummy Test") + red("std::runtime_error: Test exception"));
  EXPECT_FALSE(controller->all_tests_passed);
  // Now at 16 s, just past the second attempt. The rows are those of this attempt alone; the
  // exception row is gone.
  seconds(100);
  EXPECT_EQ(dummy_text(), red("Dummy Test") + green("Packages were added") + green("Scripting symbols were added") +
                              green("Configs were loaded\nNetwork Ids:\nUTVHV MUR!") +
                              red("Packages were not initialised"));
  EXPECT_FALSE(controller->all_tests_passed);
  // Now at 36 s, just past the third attempt, the first in which each row succeeds.
  seconds(200);
  EXPECT_TRUE(controller->all_tests_passed);
  EXPECT_EQ(dummy_text(), green("Dummy Test") + green("Packages were added") + green("Scripting symbols were added") +
                              green("Configs were loaded\nNetwork Ids:\nUTVHV MUR!") +
                              green("Packages were initialised"));
  EXPECT_EQ(content->status->text, "All integration tests passed");
}

}  // namespace
