/*
 * Opens the debug console's tab prefab over a running client and checks what it shows and what it
 * writes back. The fixture copies the needed resources into the test's game directory, because the
 * tab is loaded through the engine's resource system. The controller reads Wrapper's static state:
 * the user id at once, the sampling share and event rules at initialization. Typed values go the
 * other way, through Wrapper into SavedData. The tests work the controls by invoking their events
 * directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/eventservice/ovik_pulse_tab_controller.h"
#include "core/saved_data.h"
#include "devtools/console/log_entry.h"
#include "engine/clipboard.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ovik_pulse_fixture.h"

namespace {

using Kestrova::OvikPulsePackage::OvikPulseTabController;
using Kestrova::Utils::Debug::Console::LogEntry;

// The shipped tab template over the client and its loopback service.
class OvikPulseTabControllerTest : public OvikPulseTest {
 protected:
  void SetUp() override {
    OvikPulseTest::SetUp();
    for (const char* relative :
         {"resources/DebugConsole_ContentOvikPulse.prefab.json", "resources/Console", "resources/Fonts"}) {
      // ASSERT_NE returns from SetUp when the variable is missing, before the null pointer could
      // be turned into a path.
      const char* source = std::getenv("GAME_SOURCE_DIR");
      ASSERT_NE(source, nullptr) << "GAME_SOURCE_DIR is not set";
      const auto to = game.path() / "game" / relative;
      // The copy does not create missing parent directories of its target, so they are made first.
      // The list mixes a single file with whole directories; the recursive option covers the
      // directories and makes no difference to the file.
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy(
          std::filesystem::path(source) / "game" / relative, to,
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    engine->gameSettings().SetOverride("default_font", "Fonts/DejaVuSans");
  }

  OvikPulseTabController& OpenTab() {
    auto prefab = engine->resources().Load<engine::Prefab>(Wrapper::DEBUG_TAB_GAME_OBJECT_NAME);
    EXPECT_NE(prefab, nullptr);
    tab = engine::Instantiate(*prefab);
    // One frame lets the new components start before the tab is used. Lines collected in logged by
    // then become test failures, so a prefab that loads with complaints does not go unnoticed.
    Step();
    for (const std::string& line : logged) ADD_FAILURE() << line;
    return *tab->GetComponent<OvikPulseTabController>();
  }
  static std::vector<std::string> Entries(OvikPulseTabController& controller) {
    std::vector<std::string> texts;
    // Only direct children with a LogEntry count, in child order, so the result also shows the
    // order in which the rules were added.
    for (const auto& child : controller.eventContentsParent->object().children())
      if (auto* entry = child->GetComponent<LogEntry>()) texts.push_back(entry->full_text);
    return texts;
  }

  engine::Handle<engine::Object> tab;
};

TEST_F(OvikPulseTabControllerTest, ATabOpenedEarlyShowsTheUserAtOnceAndTheRulesOnceInitialized) {
  // The limits cover the special values: an mts of 0 and one of -2 are both shown as infinite,
  // while 3 is shown as it is. The mp value is printed unchanged, even when it is -1. Default
  // events come before custom ones in the list.
  configBody = Config(
      R"({"ev": "first_open", "en": true, "mts": 0, "mp": -1, "p": 0.25},
         {"ev": "fps", "en": false, "mts": 3, "mp": 2, "p": 1, "pr": [{"k": "tracked_on", "v": "60;90"}]})",
      R"(, "customEvents": [{"ev": "level", "en": true, "mts": -2, "mp": 0, "p": 0.5}])");
  configHeld = true;  // the tab opens before the configuration arrives, however fast the server is
  AddClient();
  Step();
  OvikPulseTabController& controller = OpenTab();
  EXPECT_EQ(controller.userIDText->text, "User ID: " + std::to_string(Wrapper::UserID()));
  EXPECT_EQ(controller.percentageInputField->text(), "0") << "the share is read with the configuration";
  EXPECT_TRUE(Entries(controller).empty()) << "no configuration yet";

  ReleaseConfig();
  Answer();
  ASSERT_TRUE(StepUntil([] { return Wrapper::IsInitialized(); }));
  EXPECT_EQ(controller.percentageInputField->text(), "0.5") << "the stored value, read at initialization";
  EXPECT_EQ(
      Entries(controller),
      (std::vector<std::string>{"first_open\nEnabled: True\nMaximum times event can be tracked: infinite\n"
                                "Maximum amount of additional parameters: -1\nPercentage of events tracked: 0.25\n",
                                "fps\nEnabled: False\nMaximum times event can be tracked: 3\n"
                                "Maximum amount of additional parameters: 2\nPercentage of events tracked: 1\n"
                                "Custom Parameters: \n  'tracked_on': '60;90'\n",
                                "level\nEnabled: True\nMaximum times event can be tracked: infinite\n"
                                "Maximum amount of additional parameters: 0\nPercentage of events tracked: 0.5\n"}));
  // Switching the tab off and on runs its activation again; if the entries were rebuilt there, six
  // would be found instead of three.
  tab->SetActive(false);
  tab->SetActive(true);
  Step();
  EXPECT_EQ(Entries(controller).size(), 3u) << "built once per tab";
}

TEST_F(OvikPulseTabControllerTest, TheUserIdIsCopiedAndTheLabelSaysSoForASecond) {
  StartClient();
  OvikPulseTabController& controller = OpenTab();
  const std::string id = std::to_string(Wrapper::UserID());
  // The button sits on the label's parent object, not on the label itself.
  engine::Object& control = *controller.userIDText->object().parent();
  control.GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(engine->GetModule<engine::Clipboard>().GetText(), id);
  EXPECT_EQ(controller.userIDText->text, "User ID copied");
  for (int i = 0; i < 3; ++i) Step();  // 0.75 s
  EXPECT_EQ(controller.userIDText->text, "User ID copied");
  // Five frames of 0.25 s make 1.25 s since the click, past the second after which the id returns.
  for (int i = 0; i < 2; ++i) Step();
  EXPECT_EQ(controller.userIDText->text, "User ID: " + id);
}

TEST_F(OvikPulseTabControllerTest, TheTypedSamplingValueIsClampedStoredAndShown) {
  struct Case {
    const char* typed;
    double stored;
    const char* shown;
  };
  // The order matters: "no number" follows 0.25, so the expected 0 shows that unreadable text is
  // stored as 0 and does not leave the previous value in place.
  const std::vector<Case> cases = {{"0.25", 0.25, "0.25"}, {"no number", 0, "0"}, {"2", 1, "1"}, {"-3", 0, "0"}};
  StartClient();
  OvikPulseTabController& controller = OpenTab();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    controller.percentageInputField->SetText(c.typed);
    // Setting the text does not stand for finishing the input here, so the end-of-edit event is
    // raised by hand with the same text.
    controller.percentageInputField->onEndEdit.Invoke(c.typed);
    EXPECT_DOUBLE_EQ(Wrapper::UserPercentage(), c.stored);
    EXPECT_DOUBLE_EQ(Kestrova::SavedData::GetDouble(Wrapper::PERCENTAGE_KEY, -1), c.stored);
    // Reactivating the tab makes the field show the stored value again, so a typed 2 must come
    // back as 1.
    tab->SetActive(false);
    tab->SetActive(true);
    EXPECT_EQ(controller.percentageInputField->text(), c.shown);
  }
}

}  // namespace
