/*
 * Drives the self-test controller through game frames and reads what its tab shows. The fixture
 * registers two scripted test classes, can write a JSON list naming them, instantiates the shipped
 * tab and steps time by tenths of a second. At an attempt the controller runs the listed tests,
 * whose rows come from global scripts, and the tab holds an entry for each, followed by a block
 * for scripting symbols. Lists are therefore written before the controller starts, and time is
 * then moved past 5, 15, 35 or 75 seconds, when attempts fall due. The last two tests check text
 * formatting without a controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "devtools/selftests/content_integration_test.h"
#include "devtools/selftests/integration_test_controller.h"
#include "devtools/selftests/integration_test_data_root.h"
#include "devtools/selftests/integration_test_entry.h"
#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/game_settings.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/saved_state_fixture.h"

namespace {

using namespace Kestrova::Utils::Debug::Console;
using Kestrova::IntegrationTest;
using Kestrova::IntegrationTestResult;
using Result = IntegrationTestResult::Result;
using Rows = std::vector<IntegrationTestResult>;

// A self-test whose rows a test scripts; every run is recorded with the game time.
struct Script {
  std::function<Rows(float)> rows;
  std::vector<std::string> needed, defined;
  std::vector<float> runs;
};
// Global because the registry creates the test objects itself: a test body has no instance to
// configure and reaches them through these.
Script probe_script, other_script;

// The script's address is a template argument, so each script gets its own default-constructible
// class that can be registered under its own name.
template <Script* S>
class ScriptedTest : public IntegrationTest {
 public:
  std::vector<IntegrationTestResult> TestIntegration() override {
    const float now = engine::GetTime().time;
    // Recorded before the rows are asked for, so a run whose script throws is counted too.
    S->runs.push_back(now);
    // Both symbol lists are filled before the script can throw. A failed run thus leaves needed
    // symbols on the object, and the tab must still not show them.
    needed_scripting_symbols = S->needed;
    scripting_define_symbols = S->defined;
    return S->rows(now);
  }
};
struct NotASelfTest {};

// Registers T under a dotted name with a factory for one interface. The short name is what follows
// the last dot, \"ProbeTest\" for \"Kestrova.ProbeTest\"; with no dot, npos + 1 wraps to 0 and the
// whole name is kept.
template <class T, class Interface>
void Register(const std::string& name) {
  engine::ClassRegistry::Entry entry;
  entry.qualified_name = name;
  entry.short_name = name.substr(name.rfind('.') + 1);
  // The new object is cast to Interface* before it becomes void*, since a void* may only be turned
  // back into the pointer type it came from. The type index tells a caller which type that is.
  entry.factories.emplace_back(std::type_index(typeid(Interface)),
                               [] { return static_cast<void*>(static_cast<Interface*>(new T())); });
  engine::ClassRegistry::Global().Add(std::move(entry));
}

class IntegrationTestControllerTest : public SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    CopyShipped("resources/Console");
    CopyShipped("resources/Fonts");
    engine->gameSettings().SetOverride("default_font", "Fonts/DejaVuSans");
    logs.clear();
    // The scripts outlive a test, so rows, symbols and recorded runs are cleared before the
    // passing defaults go in.
    probe_script = {};
    other_script = {};
    probe_script.rows = [](float) { return Rows{{"Probe", Result::Succeeded}}; };
    other_script.rows = [](float) { return Rows{{"Other", Result::Succeeded}}; };
    Register<ScriptedTest<&probe_script>, IntegrationTest>("Kestrova.ProbeTest");
    Register<ScriptedTest<&other_script>, IntegrationTest>("Kestrova.OtherTest");
    // Registered under its own type, so the name is known but no self-test can be made from it.
    Register<NotASelfTest, NotASelfTest>("Kestrova.NotASelfTest");
    logListener_ = engine->log().AddListener(
        [this](engine::LogType, const std::string& message, const std::string&) { logs.push_back(message); });
  }
  void TearDown() override {
    // The registry is global as well, and SetUp registers the same names again, also when a test
    // calls the pair by hand.
    engine::ClassRegistry::Global().ResetForTests();
    SavedStateTest::TearDown();
  }

  void WriteList(const std::string& text) { game.Write("game/resources/Kestrova/integration_tests.json", text); }
  // Makes one enabled entry a class, in the given order. Names go into the JSON unescaped, so they
  // must hold no quotes or backslashes.
  void ListClasses(const std::vector<std::string>& classes) {
    std::string data;
    for (const auto& name : classes)
      data += (data.empty() ? "" : ",") + std::string(R"({"argument": "a", "test_class": ")") + name +
              R"(", "enabled": true})";
    WriteList(R"({"data": [)" + data + "]}");
  }
  // The shipped tab and a controller filling it, through their first frame.
  IntegrationTestController& Start() {
    auto tab = engine::Instantiate(*engine->resources().Load<engine::Prefab>("Console/Tabs/IntegrationTests"));
    tab_ = tab->GetComponent<ContentIntegrationTest>()->HandleAs<ContentIntegrationTest>();
    auto holder = engine::Object::Create("Tests");
    auto* controller = holder->AddComponent<IntegrationTestController>();
    // The tab is assigned before the first frame runs, so the controller has somewhere to put its
    // entries from the start.
    controller->content = tab_;
    controller_ = controller->HandleAs<IntegrationTestController>();
    GameFrame(0.1f);
    return *controller;
  }
  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame count, so a product such as 159.999 still gives 160
    // frames instead of being cut to 159.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) GameFrame(0.1f);
  }
  ContentIntegrationTest& Tab() { return *tab_; }
  // The general tests' entries come first: the texts of the entries after them.
  static constexpr std::size_t kGeneral = 4;
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (std::size_t i = kGeneral; i < Tab().integration_test_entries.size(); ++i)
      texts.push_back(Tab().integration_test_entries[i]->full_text);
    return texts;
  }
  // Counts from the first entry after the general ones, so 0 is the first listed test that was not
  // skipped.
  IntegrationTestEntry& Entry(std::size_t listed) { return *Tab().integration_test_entries[kGeneral + listed]; }
  std::string Status() { return Tab().status->text; }
  static std::string Green(const std::string& t) { return "<color=#00FF00FF>" + t + "</color>\n"; }
  static std::string Red(const std::string& t) { return "<color=#FF0000FF>" + t + "</color>\n"; }

  std::vector<std::string> logs;
  engine::Handle<ContentIntegrationTest> tab_;
  engine::Handle<IntegrationTestController> controller_;
  int logListener_ = 0;
};

TEST_F(IntegrationTestControllerTest, ABrokenOrMissingListGivesAFailedEntryAndTheRunNeverEnds) {
  struct Case {
    const char* name;
    std::optional<std::string> list;
  };
  // The last list is valid JSON and names one good class, yet the class that is no self-test
  // spoils the whole list, so the good one must not run either.
  for (const Case& c : {Case{"missing", std::nullopt}, Case{"not json", "{\"data\": [ {"},
                        Case{"wrong shape", R"({"data": {"argument": 1}})"},
                        Case{"field type", R"({"data": [{"argument": "a", "enabled": "yes"}]})"},
                        Case{"not a self-test", R"({"data": [{"argument": "a", "test_class": "Kestrova.ProbeTest",
                             "enabled": true}, {"argument": "b", "test_class": "Kestrova.NotASelfTest", "enabled": true}]})"}}) {
    SCOPED_TRACE(c.name);
    // Every case needs a fresh engine and game folder, or an earlier list would still be there;
    // the first round replaces what the test framework set up.
    TearDown();
    SetUp();
    if (c.list) WriteList(*c.list);
    Start();
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "No test integration data file found!"), c.list ? 0 : 1);
    // Long enough for the attempts at 5 and 15 seconds, so the failed entry is also shown not to
    // multiply on a repeat.
    Seconds(16);
    EXPECT_EQ(Texts().front(), Red(IntegrationTestController::kInvalidListText));
    EXPECT_EQ(Texts().size(), 2u);  // and the symbol block
    EXPECT_FALSE(controller_->all_tests_passed);
    EXPECT_TRUE(probe_script.runs.empty()) << "no listed test runs from a broken list";
    // Finding the prefix at position 0 means the text starts with it: the tab is still counting
    // down.
    EXPECT_EQ(Status().rfind("Time till next attempt: ", 0), 0u);
  }
}

TEST_F(IntegrationTestControllerTest, AnUnknownClassFailsWhileDisabledAndClasslessEntriesAreSkipped) {
  WriteList(R"({"data": [
    {"argument": "x", "test_class": "Kestrova.MissingTest", "enabled": true},
    {"argument": "y", "test_class": "Kestrova.OtherTest", "enabled": false},
    {"argument": "z", "test_class": "", "enabled": true},
    {"argument": "p", "test_class": "Kestrova.ProbeTest", "enabled": true}]})");
  auto& controller = Start();
  // Of the four entries, the disabled one and the one without a class create no test. The unknown
  // class does create one, whose job is to fail.
  ASSERT_EQ(controller.integration_tests.size(), kGeneral + 2);
  // Each test receives the full list, skipped entries included, general tests as well as listed
  // ones.
  for (const auto& test : controller.integration_tests) EXPECT_EQ(test->integration_data->data.size(), 4u);
  Seconds(5);
  EXPECT_EQ(Texts(), (std::vector<std::string>{Red("Kestrova.MissingTest") + Red("Could not find test class"),
                                               Green("Probe"), Green("Scripting Define Symbols")}));
  EXPECT_TRUE(other_script.runs.empty());
  EXPECT_FALSE(controller.all_tests_passed);
}

TEST_F(IntegrationTestControllerTest, AttemptsDoubleTheirIntervalUntilOnePasses) {
  ListClasses({"Kestrova.ProbeTest"});
  probe_script.rows = [](float) { return Rows{{"Probe", Result::Failed}}; };
  Start();
  Seconds(80);
  ASSERT_EQ(probe_script.runs.size(), 4u);
  // The waits are 5, 10, 20 and 40 seconds, which add up to these times. The next attempt would
  // come at 155, well after the 80 seconds played.
  const float expected[] = {5, 15, 35, 75};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(probe_script.runs[i], expected[i], 0.5f) << i;

  // Passing from the second attempt: nothing after it, the tab reads the final message.
  TearDown();
  SetUp();
  ListClasses({"Kestrova.ProbeTest"});
  // Fails at 5 seconds and passes at 15, so a third run at 35 would show that the attempts had not
  // stopped.
  probe_script.rows = [](float now) { return Rows{{"Probe", now < 10 ? Result::Failed : Result::Succeeded}}; };
  Start();
  Seconds(80);
  EXPECT_EQ(probe_script.runs.size(), 2u);
  EXPECT_EQ(Status(), "All integration tests passed");
  EXPECT_EQ(Texts(), (std::vector<std::string>{Green("Probe"), Green("Scripting Define Symbols")}));
  // -1 marks a finished run, and the timer text turns it into the final message.
  EXPECT_EQ(controller_->timer, -1);
}

TEST_F(IntegrationTestControllerTest, AWarningHeadPassesAndAMissingSymbolOnlyReddensTheBlock) {
  ListClasses({"Kestrova.ProbeTest"});
  // The first row is the head and decides whether the test passes; a warning there counts as a
  // pass.
  probe_script.rows = [](float) { return Rows{{"Probe", Result::Warning}, {"half there", Result::Warning}}; };
  probe_script.needed = {"GEN_A", "GEN_B"};
  probe_script.defined = {"GEN_A"};
  Start();
  Seconds(6);
  EXPECT_TRUE(controller_->all_tests_passed);
  // GEN_B is needed but not defined, so its row and the block's head turn red, while the overall
  // result above stays true.
  EXPECT_EQ(Texts().back(), Red("Scripting Define Symbols") + Green("GEN_A") + Red("GEN_B"));
}

TEST_F(IntegrationTestControllerTest, AThrowingTestShowsTwoFailedRowsAndAddsNoSymbols) {
  ListClasses({"Kestrova.ProbeTest", "Kestrova.OtherTest"});
  probe_script.needed = {"GEN_X"};
  probe_script.rows = [](float now) -> Rows {
    // Throws at the 5-second attempt and returns normally at the 15-second one, so both outcomes
    // pass through the same entry.
    if (now < 10) throw std::runtime_error("Test exception");
    return {{"Probe", Result::Succeeded}};
  };
  Start();
  Seconds(6);
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], Red("Failed test") + Red("std::runtime_error: Test exception"));
  EXPECT_EQ(texts[1], Green("Other")) << "the next test still runs";
  // The head stands alone and green: GEN_X, needed by the test that threw, is left out of this
  // attempt's block.
  EXPECT_EQ(texts[2], Green("Scripting Define Symbols"));
  EXPECT_FALSE(controller_->all_tests_passed);
  Seconds(10);
  EXPECT_EQ(Texts()[0], Green("Probe")) << "the same entry, updated in place";
  // Now that the test has returned, GEN_X is listed as undefined. The red block does not stop the
  // run from ending as passed.
  EXPECT_EQ(Texts()[2], Red("Scripting Define Symbols") + Red("GEN_X"));
  EXPECT_EQ(Status(), "All integration tests passed");
}

TEST_F(IntegrationTestControllerTest, EntriesAreKeyedByPlaceNotByText) {
  // The second test's name contains the first's: each still keeps its own entry, and an expanded
  // entry stays expanded with its own rows.
  ListClasses({"Kestrova.ProbeTest", "Kestrova.OtherTest"});
  // This test keeps failing, which makes sure that a second attempt happens and the other test
  // gets to change its head.
  probe_script.rows = [](float) { return Rows{{"Ads", Result::Failed}, {"first", Result::Failed}}; };
  other_script.rows = [](float now) {
    return Rows{{now < 10 ? "Ads" : "Ads renamed", Result::Succeeded}, {"second", Result::Succeeded}};
  };
  Start();
  Seconds(6);
  auto& first = Entry(0);
  // Clicking switches the entry to its full text. The reference is used again after the next
  // attempt, so the entry must be kept, not rebuilt.
  first.button->onClick.Invoke();
  ASSERT_TRUE(first.show_full);
  Seconds(10);
  ASSERT_EQ(Texts().size(), 3u);
  EXPECT_EQ(first.text->text, Red("Ads") + Red("first"));
  EXPECT_EQ(Texts()[1], Green("Ads renamed") + Green("second"));
  // This entry was never clicked and shows its head alone, cut before the line break.
  EXPECT_EQ(Entry(1).text->text, "<color=#00FF00FF>Ads renamed</color>");
}

TEST_F(IntegrationTestControllerTest, TheCountdownRoundsHalfToEvenAndNeverShowsMinusZero) {
  // 4.125 and 4.625 are exact in binary, so they are true ties at two decimals and go to the even
  // digit: 412.5 to 412, 462.5 to 462. Trailing zeros are dropped, so 4.996 becomes 5.00 and then
  // \"5\".
  const std::pair<float, const char*> cases[] = {{5, "5"},         {4.5f, "4.5"},  {4.996f, "5"},    {4.125f, "4.12"},
                                                 {4.625f, "4.62"}, {-0.001f, "0"}, {10.25f, "10.25"}};
  for (const auto& [time, shown] : cases)
    EXPECT_EQ(ContentIntegrationTest::TimerText(time), std::string("Time till next attempt: ") + shown) << time;
  // Values from -1 down read as finished, while the slightly negative -0.001 above is still a
  // countdown at zero.
  EXPECT_EQ(ContentIntegrationTest::TimerText(-1), "All integration tests passed");
  EXPECT_EQ(ContentIntegrationTest::TimerText(-3), "All integration tests passed");
}

TEST_F(IntegrationTestControllerTest, EntryTextsAndShortTexts) {
  ContentIntegrationTest tab;
  EXPECT_EQ(tab.GetFullText({{"Iron Source", Result::Succeeded}, {"Packages were not added", Result::Failed}}),
            "<color=#00FF00FF>Iron Source</color>\n<color=#FF0000FF>Packages were not added</color>\n");
  EXPECT_EQ(tab.GetFullText({{"careful", Result::Warning}}), "<color=#FFEB04FF>careful</color>\n");
  const std::string long_line(130, 'x');
  // The short text ends at the first line break, but a break at position 0 would leave nothing, so
  // that text is kept whole. A first line of 130 characters is cut to 100.
  const std::pair<std::string, std::string> cases[] = {{"head\nrest", "head"},
                                                       {"\nhead\nrest", "\nhead\nrest"},
                                                       {"single", "single"},
                                                       {long_line + "\nrest", long_line.substr(0, 100)}};
  for (const auto& [text, short_text] : cases) EXPECT_EQ(IntegrationTestEntry::ShortText(text), short_text) << text;
}

}  // namespace
