/*
 * Covers the console's general tab: the performance pop-up, switched by a stored setting, a button
 * or a typed command, and the outlines drawn over the game's buttons. The stored value is read
 * when the console starts, so a test that depends on it writes it first. The button stores its
 * choice, while the command only shows the pop-up. The hitbox test builds its own main object,
 * because whether a button is outlined depends on its place under that object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_tabs_fixture.h"
#include "core/kestrova.h"
#include "core/saved_data.h"
#include "devtools/performance/performance_pop_up.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace console_test;
using Kestrova::SavedData;

class ContentGeneralTest : public ConsoleTabsFixture {
 protected:
  engine::Button& Switch() { return *General().performanceMonitorEnableButton; }
  // The pop-up is not created until it is first needed, so the handle is checked before its active
  // state.
  bool PopUpShown() { return General().popUp && General().popUp->activeInHierarchy(); }
  // A button of the game's own, outside the console.
  engine::Handle<engine::Button> GameButton(const std::string& name, engine::Object* parent = nullptr) {
    auto object = engine::Object::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    return object->AddComponent<engine::Button>()->HandleAs<engine::Button>();
  }
  // Counts children whose name begins with "HitboxArea", leaving out those already removed but
  // still attached.
  static int Overlays(const engine::Handle<engine::Button>& button) {
    int count = 0;
    for (const auto& child : button->object().children())
      count += !child->IsRemoved() && child->name().rfind("HitboxArea", 0) == 0;
    return count;
  }
};

TEST_F(ContentGeneralTest, TheStoredSwitchShowsThePopUpAtStartWithTheConsoleClosed) {
  struct Case {
    const char* name;
    int stored;
    bool shown;
    const char* label;
  };
  // Only the stored value 1 switches the pop-up on; 2 behaves like 0.
  for (const Case& c : {Case{"on", 1, true, "Disable Pop Up"}, Case{"off", 0, false, "Enable Pop Up"},
                        Case{"other", 2, false, "Enable Pop Up"}}) {
    SCOPED_TRACE(c.name);
    // The console of the previous case has to go first, otherwise the new stored value would meet
    // a tab that has already started.
    if (DebugConsole::instance) engine::RemoveImmediate(&DebugConsole::instance->object());
    ResetConsole();
    SavedData::SetInt(ContentGeneral::SAVED_DATA_KEY, c.stored);
    Start();
    EXPECT_FALSE(DebugConsole::console_open);
    EXPECT_EQ(PopUpShown(), c.shown);
    if (c.shown) {
      // The pop-up hangs beside the console's input field, which lets it be visible while the
      // console is closed.
      EXPECT_EQ(General().popUp->parent(), Dc().input->object().parent());
    }
    EXPECT_EQ(TextOf(General().performanceMonitorEnableButtonText), c.label);
  }
}

TEST_F(ContentGeneralTest, ThePerformanceCommandShowsThePopUpWithoutStoringIt) {
  Start();
  EXPECT_FALSE(General().popUp);
  TapArea(DebugConsole::CLICK_THRESHOLD);
  Enter("performance");
  GameFrame();
  EXPECT_TRUE(PopUpShown());
  EXPECT_FALSE(SavedData::HasKey(ContentGeneral::SAVED_DATA_KEY));
  EXPECT_FALSE(DebugConsole::console_open);
  EXPECT_TRUE(FieldShown());  // until its time runs out
  // Half a second beyond the limit, so the field's time has surely run out; the pop-up must
  // outlast it.
  Seconds(DebugConsole::INPUT_ACTIVATION_LIMIT + 0.5);
  EXPECT_FALSE(FieldShown());
  EXPECT_TRUE(PopUpShown());
}

TEST_F(ContentGeneralTest, TheSwitchShowsHidesAndStoresThePopUp) {
  Start();
  Show(General());
  Switch().Press();
  EXPECT_TRUE(PopUpShown());
  EXPECT_EQ(SavedData::GetInt(ContentGeneral::SAVED_DATA_KEY, -1), 1);
  EXPECT_EQ(TextOf(General().performanceMonitorEnableButtonText), "Disable Pop Up");
  const auto popUp = General().popUp;
  Switch().Press();
  EXPECT_FALSE(PopUpShown());
  // The same handle must still be there, so the next press can show the existing pop-up.
  EXPECT_EQ(General().popUp, popUp);  // hidden, not destroyed
  EXPECT_EQ(SavedData::GetInt(ContentGeneral::SAVED_DATA_KEY, -1), 0);
  EXPECT_EQ(TextOf(General().performanceMonitorEnableButtonText), "Enable Pop Up");
  // A hidden tab listens to nothing; shown again it listens once.
  Show(Ads());
  EXPECT_EQ(Switch().onClick.listenerCount(), 0u);
  Show(General());
  EXPECT_EQ(Switch().onClick.listenerCount(), 1u);
}

TEST_F(ContentGeneralTest, TheCommandOfARemovedTabDoesNothing) {
  Start();
  DebugConsole::RemoveTab("General");
  GameFrame();
  TapArea(DebugConsole::CLICK_THRESHOLD);
  Enter("performance");
  GameFrame();
  EXPECT_TRUE(FieldShown());  // a closed-state command, which now finds no tab
  // No tab is left to ask for its pop-up, so the whole engine is searched for one.
  EXPECT_EQ(engine->FindComponentOfType<Kestrova::PerformanceMonitor::PerformancePopUp>(true), nullptr);
}

TEST_F(ContentGeneralTest, HitboxesOutlineTheGamesActiveButtonsOnly) {
  // Set before the real main component is added, so that configuration requests stay on the local
  // machine.
  engine->gameSettings().SetOverride("config_url_1", "http://127.0.0.1:1/");
  engine->gameSettings().SetOverride("config_url_2", "http://127.0.0.1:1/");
  auto main = engine::Object::Create("Kestrova");
  main->AddComponent<Kestrova::Kestrova>();
  DebugConsole::RegisterLogs();
  // Instantiated under the main object, which puts the console's own buttons among those that must
  // not be outlined.
  engine::Instantiate(*engine->resources().Load<engine::Prefab>("Console/DebugConsole"), main.get());
  GameFrame();
  const auto plain = GameButton("Play");
  const auto hidden = GameButton("Hidden");
  // Two separate ways of being inactive are tried: here the object is switched off, and on the
  // next button only the component is.
  hidden->object().SetActive(false);
  const auto switchedOff = GameButton("Off");
  switchedOff->SetEnabled(false);
  const auto underMain = GameButton("Ours", main.get());
  const auto doomed = GameButton("Doomed");

  General().TryShowAllButtonsClickArea();
  General().TryShowAllButtonsClickArea();  // the second run replaces the first
  GameFrame();
  EXPECT_EQ(Overlays(plain), 1);
  EXPECT_EQ(Overlays(doomed), 1);
  EXPECT_EQ(Overlays(hidden), 0);
  EXPECT_EQ(Overlays(switchedOff), 0);
  EXPECT_EQ(Overlays(underMain), 0);
  // The console's own buttons live under the main object.
  EXPECT_EQ(General().hitboxes.size(), 2u);

  // Destroying the button leaves the tab with an entry whose button is gone, and RemoveAllHitboxes
  // has to get through it and still clear the other one.
  engine::RemoveImmediate(&doomed->object());
  General().RemoveAllHitboxes();
  GameFrame();
  EXPECT_TRUE(General().hitboxes.empty());
  EXPECT_EQ(Overlays(plain), 0);
}

}  // namespace
