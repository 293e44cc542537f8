#include <gtest/gtest.h>

#include <string>

#include "ads/ad_services.h"
#include "engine/animation/animator.h"
#include "engine/input.h"
#include "framework/coin_system.h"
#include "framework/play_obj.h"
#include "framework/popup_get_coins.h"
#include "framework/rewarded_ad_fixture.h"
#include "templates/dressup/button.h"

namespace {

using Kestrova::Ads::AdServices;
using Vantor::PopupGetCoins;

class PopupGetCoinsTest : public RewardedAdTest {
 protected:
  void SetUp() override {
    RewardedAdTest::SetUp();
    game.Write("game/resources/Popups/GetCoins.controller.json",
               R"({"states": [{"name": "get_coins_hidden", "loop": true},
        {"name": "get_coins_show"}, {"name": "get_coins_close"}, {"name": "get_coins_hide"}]})");
    WriteScene("Shop", R"([
      {"name": "camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "coins", "components": [{"type": "CoinSystem"}]},
      {"name": "star", "position": [-4, -3, 0], "components": [{"type": "PlayObj"}]},
      {"name": "gui_get_coins", "components": [{"type": "Animator", "controller": "Popups/GetCoins"},
        {"type": "PopupGetCoins", "btnWatchAd": {"ref": "watch"}, "btnClose": {"ref": "close"}}],
       "children": [{"name": "watch", "id": "watch", "position": [0.2, 0, 0], "components": [{"type": "Vantor.Button"}]},
                    {"name": "close", "id": "close", "components": [{"type": "Vantor.Button"}]}]}])");
    engine->scenes().LoadScene("Shop");
    GameFrames(2);
    popup = engine::Object::Find("gui_get_coins")->GetComponent<PopupGetCoins>();
    coins = Vantor::CoinSystem::instance.get();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(coins, nullptr);
  }

  void GameFrames(int n) {
    for (int i = 0; i < n; ++i) GameFrame();
  }
  void Open() {
    coins->ShowGetCoinsPopup();
    GameFrames(40);  // "get_coins_show" past its half
  }
  void Tap(float worldX, float worldY) {
    engine->input().SetPointer(0, 512 + 76.8f * worldX, 384 + 76.8f * worldY, true);
    GameFrame();
    engine->input().SetPointer(0, 512 + 76.8f * worldX, 384 + 76.8f * worldY, false);
    GameFrame();
  }
  bool StarTakesInput() { return engine::Object::Find("star")->GetComponent<Vantor::PlayObj>()->inputAllowed; }

  PopupGetCoins* popup = nullptr;
  Vantor::CoinSystem* coins = nullptr;
};

// The watch-ad button through the ad states: a completed ad pays 200 coins once; one that ends not
// completed pays nothing and leaves the popup open; a completion flag left from before pays nothing;
// no ad to show brings the no-videos warning and closes the popup.
TEST_F(PopupGetCoinsTest, PaysOnlyForACompletedAd) {
  struct Case {
    const char* name;
    bool canShow;
    bool completed;
    bool staleFlag;  // ad_completed left set, and ads switched off while this ad shows
    int paid;
    bool stillOpen;    // the coin animation's end clears it after a reward; this scene has none
    bool touchesBack;  // the scene's touches are given back
  };
  const Case cases[] = {
      {"completed", true, true, false, 200, true, true},
      {"not completed", true, false, false, 0, true, false},
      {"stale flag", true, false, true, 0, true, false},
      {"no ad", false, false, false, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hook->SetAvailable(c.canShow);
    hook->completed = c.completed;
    hook->frames_open = 3;
    AdServices::SetState(AdServices::STATE_ENABLED);
    Open();
    const int before = coins->currentCoins;
    AdServices::ad_completed = c.staleFlag;
    engine::Object::Find("gui_get_coins/watch")->GetComponent<Vantor::Button>()->onClick();
    EXPECT_EQ(popup->state, PopupGetCoins::GameState::SHOW_AD);
    GameFrame();
    if (c.staleFlag) AdServices::SetState(AdServices::STATE_DISABLED);
    GameFrames(80);
    EXPECT_EQ(coins->currentCoins - before, c.paid);
    EXPECT_FALSE(AdServices::ad_completed);
    EXPECT_EQ(popup->state, PopupGetCoins::GameState::ENABLED);
    EXPECT_EQ(popup->isActive, c.stillOpen);
    EXPECT_EQ(StarTakesInput(), c.touchesBack);
    popup->isActive = false;
  }
}

// A tap outside closes the popup only once "get_coins_show" is past half; a tap inside keeps it.
// The scene's touches come back once the close animation is past half.
TEST_F(PopupGetCoinsTest, ClosesOnATapOutsideAfterHalfTheShow) {
  coins->ShowGetCoinsPopup();
  EXPECT_FALSE(StarTakesInput());
  GameFrames(5);
  Tap(3, 2);
  EXPECT_TRUE(popup->isActive);
  GameFrames(30);
  Tap(0.1f, 0.1f);  // inside the popup's bounds
  EXPECT_TRUE(popup->isActive);
  Tap(3, 2);
  EXPECT_FALSE(popup->isActive);
  EXPECT_EQ(popup->animator->currentStateName(), "get_coins_close");
  EXPECT_FALSE(StarTakesInput());
  int frames = 0;
  while (!StarTakesInput() && frames < 100) {
    GameFrame();
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 2);
  EXPECT_GT(popup->animator->normalizedTime(), 0.5f);

  // The buttons count only while the popup is open.
  popup->OnButtonWatchAdClick();
  EXPECT_EQ(popup->state, PopupGetCoins::GameState::ENABLED);
}

}  // namespace
