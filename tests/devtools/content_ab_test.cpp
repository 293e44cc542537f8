/*
 * Drives the console's A/B tab through configuration state changes and button presses, then checks
 * the rows, the ABTesting statics and the saved copy of the choice. Configure fills
 * AppConfig::settings, and the move to STATE_LOADED is what makes the tab build one row per test
 * from them. Some tests load the configuration before the console starts and others after, so the
 * tab has to cope with both orders. The settings, the assignment and the saved data are static
 * state shared by the test body and the tab, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console_tabs_fixture.h"
#include "core/ab_testing.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "devtools/console/ab_test_group.h"
#include "devtools/console/ab_test_variant_group.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"

namespace {

using namespace console_test;
using Kestrova::ABTesting;
using Kestrova::AppConfig;
using Kestrova::AppConfigABTest;
using Kestrova::AppConfigABTestVariant;
using Kestrova::SavedData;

class ContentABTest : public ConsoleTabsFixture {
 protected:
  // A missing variant list and an empty one are different inputs: std::nullopt gives a row without
  // effect, while an empty vector gives a row that can be assigned as a whole.
  static AppConfigABTest Test(int id, double percentage, const std::string& countries,
                              std::optional<std::vector<AppConfigABTestVariant>> variants) {
    AppConfigABTest test;
    test.test_id = id;
    test.percentage = percentage;
    test.enabled_countries = countries;
    test.variants = std::move(variants);
    return test;
  }
  static AppConfigABTestVariant Variant(int id, const std::string& parameters) {
    AppConfigABTestVariant variant;
    variant.variant_id = id;
    variant.parameters = parameters;
    return variant;
  }
  // Three tests: 7 with two variants, 8 without a variant list, 9 with an empty one.
  void Configure() {
    // The settings are an optional, so emplace has to come before the access through the arrow; it
    // also discards whatever an earlier call left there.
    AppConfig::settings.emplace();
    AppConfig::settings->ab_tests.tests = {
        Test(7, 0.5, "US,GB", std::vector{Variant(1, "a=1"), Variant(2, "b=2")}),
        Test(8, 0.12345, "ALL", std::nullopt),
        Test(9, 1, "DE", std::vector<AppConfigABTestVariant>{}),
    };
  }
  // Every row under the list, in order (the ones without effect included).
  std::vector<ABTestGroup*> Rows() {
    // Walks the child objects instead of ab_test_groups, because the row without a variant list is
    // missing from that vector. Children already removed but still attached are skipped.
    std::vector<ABTestGroup*> rows;
    for (const auto& child : AB().content->object().children())
      if (!child->IsRemoved()) rows.push_back(child->GetComponent<ABTestGroup>());
    return rows;
  }
  static std::string Label(ABTestGroup& row) { return TextOf(row.text_label); }
  static void Press(const engine::Handle<engine::Button>& button) { button->Press(); }
  void Type(const engine::Handle<engine::InputField>& field, const std::string& text) { field->SetText(text); }
  // Compares the live statics and the saved values together. The fallback of -1 matches no id used
  // here, so a key that was never written fails the check; for the parameters, a missing key and
  // an expected std::nullopt count as equal.
  void ExpectAssigned(int test, int variant, std::optional<std::string> parameters) {
    EXPECT_EQ(ABTesting::test_id, test);
    EXPECT_EQ(ABTesting::variant_id, variant);
    EXPECT_EQ(ABTesting::variant_parameters, parameters);
    EXPECT_EQ(SavedData::GetInt(ABTesting::KEY_AB_TEST_ID, -1), test);
    EXPECT_EQ(SavedData::GetInt(ABTesting::KEY_AB_TEST_VARIANT_ID, -1), variant);
    EXPECT_EQ(SavedData::GetString(ABTesting::KEY_AB_TEST_VARIANT_PARAMETERS, std::nullopt), parameters);
  }
};

TEST_F(ContentABTest, TheRowsAreBuiltWhenTheConfigurationLoads) {
  Start();
  Configure();
  // Filling the settings builds nothing by itself; the rows wait for the state change.
  EXPECT_TRUE(Rows().empty());
  AppConfig::SetState(AppConfig::STATE_LOADED);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Label(*rows[0]), "Test 7, countries: US,GB, users: 50.00%, variants: 2");
  // 0.12345 is 12.345 percent and is expected rounded to 12.35, and a missing variant list is
  // counted as 0 variants.
  EXPECT_EQ(Label(*rows[1]), "Test 8, countries: ALL, users: 12.35%, variants: 0");
  EXPECT_EQ(Label(*rows[2]), "Test 9, countries: DE, users: 100.00%, variants: 0");
  // The row without a variant list stays on screen without effect.
  ASSERT_EQ(AB().ab_test_groups.size(), 2u);
  EXPECT_EQ(AB().ab_test_groups[0].get(), rows[0]);
  EXPECT_EQ(AB().ab_test_groups[1].get(), rows[2]);
  EXPECT_FALSE(rows[1]->_initialized);

  ASSERT_EQ(rows[0]->ab_test_variant_groups.size(), 2u);
  EXPECT_EQ(TextOf(rows[0]->ab_test_variant_groups[1]->label_text), "Variant 2");
  // A row with variants offers only the expand button, and a row with an empty list offers only
  // the button that assigns the test itself.
  EXPECT_TRUE(rows[0]->expand_button->object().activeSelf());
  EXPECT_FALSE(rows[0]->assign_test_button->object().activeSelf());
  EXPECT_FALSE(rows[2]->expand_button->object().activeSelf());
  EXPECT_TRUE(rows[2]->assign_test_button->object().activeSelf());

  // Loaded again (a new configuration): built anew, not doubled.
  AppConfig::SetState(AppConfig::STATE_LOADING);
  AppConfig::SetState(AppConfig::STATE_LOADED);
  GameFrame();
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_EQ(AB().ab_test_groups.size(), 2u);
}

TEST_F(ContentABTest, TheExpandButtonShowsAndHidesTheVariants) {
  Configure();
  AppConfig::SetState(AppConfig::STATE_LOADED);
  // The configuration is already loaded when the console starts, so the tab must pick it up
  // without seeing the state change.
  Start();
  Show(AB());
  ABTestGroup& row = *AB().ab_test_groups[0];
  EXPECT_FALSE(row.expanded_group_object->activeSelf());
  EXPECT_EQ(row.expanded_group_object->childCount(), 2);  // the variants only, the template's preview gone
  struct Case {
    bool expanded;
    const char* text;
    engine::Color color;
  };
  // The cases are two presses on the same row and depend on their order: the first opens it, the
  // second closes it again.
  for (const Case& c : {Case{true, "-", engine::Color::Gray()}, Case{false, "+", engine::Color::White()}}) {
    SCOPED_TRACE(c.text);
    Press(row.expand_button);
    EXPECT_EQ(row.entry_expanded(), c.expanded);
    EXPECT_EQ(TextOf(row.expand_button_text), c.text);
    EXPECT_EQ(row.expand_button->object().GetComponent<engine::Image>()->color, c.color);
    EXPECT_EQ(row.expanded_group_object->activeSelf(), c.expanded);
  }
}

TEST_F(ContentABTest, AssigningStoresTheChoiceForTheNextStart) {
  Configure();
  AppConfig::SetState(AppConfig::STATE_LOADED);
  Start();
  Show(AB());
  Press(AB().ab_test_groups[0]->expand_button);
  Press(AB().ab_test_groups[0]->ab_test_variant_groups[1]->assign_button);
  ExpectAssigned(7, 2, "b=2");
  // The stored choice is checked straight after the press, but the labels are read only after a
  // frame.
  Frame();
  EXPECT_EQ(TextOf(AB().current_test_id_label_text), "7");
  EXPECT_EQ(TextOf(AB().current_variant_id_label_text), "2");

  Press(AB().ab_test_groups[1]->assign_test_button);  // test 9 alone
  // A test without variants is stored as variant 0 without parameters, so the "b=2" of the earlier
  // choice has to disappear as well.
  ExpectAssigned(9, 0, std::nullopt);
  Frame();
  EXPECT_EQ(TextOf(AB().current_variant_id_label_text), "0");
  EXPECT_EQ(ABTesting::state(), ABTesting::STATE_DISABLED);  // no state change is raised

  // The next start reads it back.
  SavedData::Save();
  SavedData::Init();
  // Zeroed so that the 9 expected below can only come from what Init reads back.
  ABTesting::test_id = 0;
  ABTesting::Init();
  EXPECT_EQ(ABTesting::test_id, 9);
  EXPECT_EQ(ABTesting::variant_parameters, std::nullopt);
}

TEST_F(ContentABTest, TheCustomFieldsAssignTwoIntegersOnly) {
  Start();
  Show(AB());
  struct Case {
    const char* test;
    const char* variant;
    bool interactable;
    bool assigned;
  };
  // The button needs only two fields that are not blank; whether they hold integers is decided on
  // the click. So "2147483648", one above the largest 32-bit int, leaves the button enabled but
  // assigns nothing, while "-5" and " 6 " are taken as -5 and 6.
  const Case cases[] = {
      {"12", "3", true, true},  {"x", "3", true, false}, {"2147483648", "1", true, false},
      {" ", "3", false, false}, {"4", "", false, false}, {"-5", " 6 ", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.test << "\", \"" << c.variant << '"');
    // Every case starts from the same known assignment, so a refused input shows up as 1, 1,
    // "keep" still in place.
    AB().AssignTest(1, 1, "keep");
    Type(AB().custom_test_input_field, c.test);
    Type(AB().custom_variant_input_field, c.variant);
    Frame();
    EXPECT_EQ(AB().custom_test_assign_button->interactable, c.interactable);
    // Calls the handler directly, so the cases with a disabled button also prove that the handler
    // refuses blank input.
    AB().OnCustomAssignClicked();
    if (c.assigned) {
      ExpectAssigned(*ContentAB::ParseInt(c.test), *ContentAB::ParseInt(c.variant), std::nullopt);
      EXPECT_EQ(AB().custom_test_input_field->text(), "");
      EXPECT_EQ(AB().custom_variant_input_field->text(), "");
    } else {
      ExpectAssigned(1, 1, "keep");
      // Refused text stays in the field, whereas an accepted pair clears both fields.
      EXPECT_EQ(AB().custom_test_input_field->text(), c.test);
    }
  }
}

TEST_F(ContentABTest, ARemovedTabStopsListeningToTheConfiguration) {
  Start();
  // Compared as a difference, since the tab need not be the only listener.
  const std::size_t listening = AppConfig::OnStateChanged.size();
  DebugConsole::RemoveTab("A/B");
  EXPECT_EQ(AppConfig::OnStateChanged.size(), listening - 1);
  Configure();
  AppConfig::SetState(AppConfig::STATE_LOADED);  // reaches no removed tab
  GameFrame();
}

}  // namespace
