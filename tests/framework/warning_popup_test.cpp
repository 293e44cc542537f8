/*
 * Checks the popup that warns when no rewarded ad can be had, and the two kinds of lock that call
 * it. Scenes are written as JSON and loaded, the ad hook is told what to offer, and the name of
 * the animator's current state shows whether the popup opened. The hook is set before the scene is
 * loaded, so the locks find it ready from their first frame.
 */
#include <memory>
#include <string>

#include "ads/ad_services.h"
#include "core/app_config.h"
#include "engine/animation/animator.h"
#include "engine/text/text_mesh.h"
#include "framework/lock_object.h"
#include "framework/tool_lock.h"
#include "framework/warning_popup.h"
#include "rewarded_ad_fixture.h"
#include "support/scripted_ad_service.h"

using Kestrova::Ads::AdServices;
using Vantor::WarningPopup;

namespace {

// The warning state names no successor, so it stays until something closes it, while the close
// state leads back to "hidden" by itself.
constexpr const char* kController = R"({"defaultState": "hidden", "states": [
    {"name": "hidden", "length": 1, "loop": true},
    {"name": "no_videos_available_warning", "length": 0.5},
    {"name": "no_videos_available_close", "length": 0.5, "next": "hidden"}]})";

// The scene's warning popup with its text and animator.
constexpr const char* kPopup = R"({"name": "warning", "id": "warning", "components": [
    {"type": "Animator", "controller": "warning"},
    {"type": "WarningPopup", "textMesh": {"ref": "warning/text"}, "animator": {"ref": "warning"}},
    {"type": "BoxCollider2D"}],
  "children": [{"name": "text", "components": [{"type": "TextMesh"}]}]})";

class WarningPopupTest : public RewardedAdTest {
 protected:
  void SetUp() override {
    RewardedAdTest::SetUp();
    game.Write("game/resources/warning.controller.json", kController);
  }
  // Takes one or more JSON objects separated by commas and adds the array brackets itself. The
  // frame at the end lets the new scene's components start before a test uses them.
  void Open(const std::string& objects) {
    WriteScene("scene", "[" + objects + "]");
    engine->scenes().LoadScene("scene");
    GameFrame();
  }
  static WarningPopup* Popup() { return engine::Engine::Current().FindComponentOfType<WarningPopup>(); }
  // Needs a popup in the scene, as the result of the search is used without a check.
  static std::string State() { return Popup()->animator->currentStateName(); }
};

TEST_F(WarningPopupTest, TextDrawsOverTheInterfaceFromTheFirstFrame) {
  Open(kPopup);
  // The scene text sets neither value, so both have to come from the popup's own code.
  const engine::TextMesh& text = *Popup()->textMesh;
  EXPECT_EQ(text.sortingOrder, 10);
  EXPECT_EQ(text.sortingLayerName, "UI");
}

TEST_F(WarningPopupTest, ShowPlaysTheWarningAndPressingClosesIt) {
  Open(kPopup);
  EXPECT_EQ(State(), "hidden");
  Popup()->ShowWarning(true);
  EXPECT_EQ(State(), "no_videos_available_warning");
  Popup()->OnColliderPressed();
  EXPECT_EQ(State(), "no_videos_available_close");
  EXPECT_TRUE(Popup()->animator->isPlaying());
  // While the popup is closing, neither argument may restart or alter the animation.
  Popup()->ShowWarning(true);
  Popup()->ShowWarning(false);
  EXPECT_EQ(State(), "no_videos_available_close");
}

TEST_F(WarningPopupTest, ItemLockWarnsOnlyWhenNoRewardedAdCanBeShown) {
  for (bool available : {true, false}) {
    hook->SetAvailable(available);
    // The leading comma makes the lock a second element of the array that starts with the popup.
    Open(std::string(kPopup) + R"(, {"name": "lock", "components": [{"type": "LockObject", "m_lockType": 1,
        "ad_lock_id": "lock_a", "price_ads": 1}], "children": [{"name": "NONE"}, {"name": "AD"}, {"name": "COINS"},
        {"name": "LEVEL"}]})");
    engine->FindComponentOfType<Vantor::LockObject>(true)->TryUnlock();
    EXPECT_EQ(State(), available ? "hidden" : "no_videos_available_warning") << available;
  }
}

TEST_F(WarningPopupTest, ToolLockWarnsWhenNoRewardedAdCanBeShownOrStarted) {
  struct Case {
    bool canShow;
    bool shows;
  };
  // The third case has an ad that is reported as available but does not start; it must warn just
  // like the second, where none is available.
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    const bool available = c.canShow && c.shows;
    hook->SetAvailable(c.canShow);
    hook->shows = c.shows;
    Open(std::string(kPopup) + R"(, {"name": "tool", "components": [{"type": "Vantor.PlayObj", "lockedWithAd": true},
        {"type": "ToolLock", "adLock": {"ref": "ad"}, "coinLock": {"ref": "coin"}, "levelLock": {"ref": "level"}}],
        "children": [{"name": "ad", "id": "ad"}, {"name": "coin", "id": "coin"}, {"name": "level", "id": "level"}]})");
    // The call returns true in all three cases, so its result does not tell whether an ad was
    // shown.
    ASSERT_TRUE(engine->FindComponentOfType<Vantor::ToolLock>(true)->TryRemoveLock());
    // The outcome is read a frame after the attempt, unlike in the item lock test, where the state
    // is read at once.
    GameFrame();
    EXPECT_EQ(State(), available ? "hidden" : "no_videos_available_warning") << available;
  }
}

TEST_F(WarningPopupTest, LocksWithoutAPopupInTheSceneStayLocked) {
  hook->SetAvailable(false);
  // The scene holds no popup, so the lock has nothing to show its warning with and must get
  // through the attempt regardless. State() cannot be used here, so the lock's own fields are
  // checked.
  Open(R"({"name": "tool", "components": [{"type": "Vantor.PlayObj", "lockedWithAd": true},
      {"type": "ToolLock", "adLock": {"ref": "ad"}, "coinLock": {"ref": "coin"}, "levelLock": {"ref": "level"}}],
      "children": [{"name": "ad", "id": "ad"}, {"name": "coin", "id": "coin"}, {"name": "level", "id": "level"}]})");
  auto* lock = engine->FindComponentOfType<Vantor::ToolLock>(true);
  lock->TryRemoveLock();
  GameFrame();
  EXPECT_EQ(lock->state, Vantor::ToolLock::GameState::ENABLED);
  EXPECT_TRUE(lock->playObj->lockedWithAd);
}

}  // namespace
