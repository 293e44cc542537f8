/*
 * Checks how a ToolLock answers a press for ad, coin and level locks, and how it builds its badge.
 * Presses are direct calls of TryRemoveLock: coins are settled within the call, while an ad needs
 * further frames to run its course. The helper Tool loads a small scene, runs its first frame and
 * hands back the lock. Coin and level systems sit on an object kept across loads, since each case
 * replaces the scene. The last test calls InitItemLock itself on an item from its own scene.
 */
#include <cmath>

#include "ads/ad_services.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/text_mesh.h"
#include "engine/transform.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/play_obj.h"
#include "framework/popup_get_coins.h"
#include "framework/tool_lock.h"
#include "rewarded_ad_fixture.h"
#include "support/scripted_ad_service.h"

using Kestrova::Ads::AdServices;
using Vantor::PlayObj;
using Vantor::ToolLock;

namespace {

class ToolLockTest : public RewardedAdTest {
 protected:
  // A tool with a scene-data badge, after its first frame.
  ToolLock* Tool(const std::string& lockFields) {
    // The fields are spliced in right behind the type of the PlayObj component, so a non-empty
    // argument has to begin with a comma, as in ', "lockedWithCoins": 20'. An empty one gives an
    // item without a lock.
    WriteScene("tool", R"([{"name": "tool", "components": [{"type": "Vantor.PlayObj")" + lockFields +
                           R"(}, {"type": "ToolLock", "adLock": {"ref": "ad"}, "coinLock": {"ref": "coin"},
                              "levelLock": {"ref": "level"}}],
        "children": [{"name": "ad", "id": "ad", "position": [0, 1, 0]}, {"name": "coin", "id": "coin"}, {"name": "level", "id": "level"}]},
        {"name": "gui_get_coins", "components": [{"type": "PopupGetCoins", "btnWatchAd": {"ref": "watch"}}],
         "children": [{"name": "watch", "id": "watch", "active": false}]}])");
    // The load replaces the scene before it, so a lock returned by an earlier call must not be
    // used afterwards.
    engine->scenes().LoadScene("tool");
    GameFrame();
    // A lock can have switched itself off in its first frame, as it does with ads disabled, and
    // still has to be found.
    auto locks = engine->FindComponentsOfType<ToolLock>(true);
    return locks.empty() ? nullptr : locks.front();
  }
};

TEST_F(ToolLockTest, TryRemoveLockCases) {
  auto bars = engine::Object::Create("bars");
  // The cases below load one scene after another; without this the coin and level pointers would
  // not outlive the first load.
  engine::KeepAcrossLoads(bars.get());
  auto* coins = bars->AddComponent<Vantor::CoinSystem>();
  auto* levels = bars->AddComponent<Vantor::LevelUpSystem>();
  GameFrame();
  struct Case {
    const char* name;
    const char* fields;
    int coins;
    int level;
    // The expected return value. True means that the lock took the press, not that it was lifted:
    // 19 coins against a price of 20 and level 2 against 3 both give true and stay locked.
    bool taken;
    int coinsAfter;
    bool purchase;
    ToolLock::GameState state;
  };
  // 25 coins pay the price of 20 and leave 5, with the purchase noted. 19 coins are left untouched
  // and lead to the popup state instead.
  for (const Case c : {
           Case{"ad", R"(, "lockedWithAd": true)", 0, 0, true, 0, false, ToolLock::GameState::SHOW_AD},
           Case{"coins enough", R"(, "lockedWithCoins": 20)", 25, 0, true, 5, true, ToolLock::GameState::ENABLED},
           Case{"coins short", R"(, "lockedWithCoins": 20)", 19, 0, true, 19, false,
                ToolLock::GameState::POPUP_GET_MONEY},
           Case{"no lock", "", 0, 0, false, 0, false, ToolLock::GameState::ENABLED},
           Case{"level reached", R"(, "lockedWithLevel": 2)", 0, 2, false, 0, false, ToolLock::GameState::ENABLED},
           Case{"level too low", R"(, "lockedWithLevel": 3)", 0, 2, true, 0, false, ToolLock::GameState::ENABLED}}) {
    // Both values are set before the scene loads, so the lock meets them in its first frame.
    coins->SetCoins(c.coins);
    levels->currentLevel = c.level;
    ToolLock* lock = Tool(c.fields);
    ASSERT_NE(lock, nullptr) << c.name;
    EXPECT_EQ(lock->TryRemoveLock(), c.taken) << c.name;
    EXPECT_EQ(coins->Coins(), c.coinsAfter) << c.name;
    EXPECT_EQ(lock->purchaseMade, c.purchase) << c.name;
    EXPECT_EQ(lock->state, c.state) << c.name;
  }
  // A reached level hides its badge, yet the lock stays active for draggables.
  ToolLock* lock = Tool(R"(, "lockedWithLevel": 2)");
  levels->currentLevel = 2;
  lock->TryRemoveLock();
  EXPECT_FALSE(lock->levelLock->activeSelf());
  EXPECT_TRUE(lock->LockActive());
  EXPECT_FALSE(lock->IsLocked());
  // Paid coins leave the item unlocked and the badge hidden.
  coins->SetCoins(30);
  lock = Tool(R"(, "lockedWithCoins": 20)");
  lock->TryRemoveLock();
  EXPECT_EQ(lock->playObj->lockedWithCoins, 0);
  EXPECT_FALSE(lock->coinLock->activeSelf());
  // 30 less the price of 20. The new balance has to reach the saved data too, not just the coin
  // system.
  EXPECT_EQ(Kestrova::SavedData::GetInt("coins", 0), 10);
}

TEST_F(ToolLockTest, RewardedAdLiftsTheLockThroughTheStateMachine) {
  ToolLock* lock = Tool(R"(, "lockedWithAd": true)");
  ASSERT_TRUE(lock->TryRemoveLock());
  // The press only sets SHOW_AD; the frame after it requests the ad and moves on to SHOWING_AD.
  GameFrame();
  EXPECT_EQ(lock->state, ToolLock::GameState::SHOWING_AD);
  EXPECT_FALSE(lock->TryRemoveLock());  // pressed while the ad shows
  // Further frames let the scripted ad finish and the lock act on its result.
  for (int i = 0; i < 4; ++i) GameFrame();
  EXPECT_EQ(lock->state, ToolLock::GameState::ENABLED);
  EXPECT_TRUE(lock->purchaseMade);
  EXPECT_FALSE(lock->playObj->lockedWithAd);
  EXPECT_FALSE(lock->adLock->activeSelf());
  EXPECT_EQ(hook->requests.back(), "ShowAd(tool_unlock)");
}

TEST_F(ToolLockTest, AdNotCompletedOrNotAvailableKeepsTheLock) {
  for (bool available : {true, false}) {
    hook->SetAvailable(available);
    hook->completed = false;
    ToolLock* lock = Tool(R"(, "lockedWithAd": true)");
    lock->TryRemoveLock();
    // As many frames as in the rewarded case, one plus four. The state is back at ENABLED, so the
    // tool can be pressed again, but the ad lock remains.
    for (int i = 0; i < 5; ++i) GameFrame();
    EXPECT_EQ(lock->state, ToolLock::GameState::ENABLED);
    EXPECT_FALSE(lock->purchaseMade);
    EXPECT_TRUE(lock->playObj->lockedWithAd);
  }
}

TEST_F(ToolLockTest, WithAdsDisabledTheAdBadgeGoesAndTheToolIsUsable) {
  // Set before the scene loads, because the lock drops its badge and turns itself off in its first
  // frame.
  AdServices::SetState(AdServices::STATE_DISABLED);
  ToolLock* lock = Tool(R"(, "lockedWithAd": true)");
  EXPECT_FALSE(lock->adLock);
  EXPECT_FALSE(lock->IsLocked());
  EXPECT_FALSE(lock->enabled());
}

TEST_F(ToolLockTest, BadgeKeepsItsOffsetFromThePlayObject) {
  ToolLock* lock = Tool(R"(, "lockedWithAd": true)");
  lock->playObj->object().transform().SetLocalPosition({2, 0, 0});
  // The scene puts the ad badge at (0, 1) and the item at the origin. With the item moved to (2,
  // 0), the badge belongs at (2, 1).
  lock->UpdatePosition();
  const auto p = lock->adLock->transform().localPosition();
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 1);
}

// A badge made at run time from the shipped "LocksPrefabs": the item moves under a holder of its own
// name at its place, and the badge of its lock goes under the holder with its name, scale and number.
TEST_F(ToolLockTest, InitItemLockBuildsTheBadgeFromTheShippedPrefabs) {
  // The prefab list, the badges and their sprites and fonts have to be in place before a lock
  // looks them up.
  CopyShipped("resources/LocksPrefabs.asset.json");
  CopyShipped("resources/Locks");
  CopyShipped("resources/Sprites");
  CopyShipped("resources/Fonts");
  auto bars = engine::Object::Create("bars");
  engine::KeepAcrossLoads(bars.get());
  auto* levels = bars->AddComponent<Vantor::LevelUpSystem>();
  GameFrame();
  // At level 1 a lock for level 3 still holds and gets a badge, while one for level 1 is already
  // reached and gets none.
  levels->currentLevel = 1;
  struct Case {
    const char* name;
    const char* fields;
    const char* badge;    // "": none
    engine::Vector3 scale;
    const char* textChild;
    const char* text;
    int sortingOrder;     // of the text's renderer; -1: as shipped
  };
  for (const Case c : {
           Case{"coins", R"(, "lockedWithCoins": 25)", "coinsLock", {0.385f, 0.385f, 0.7f}, "priceText", "25", 3},
           Case{"consumable coins", R"(, "lockedWithCoins": 40, "lockIsConsumable": true)", "coinsLock", {1, 1, 1},
                "price_text", "40", 3},
           Case{"ad", R"(, "lockedWithAd": true)", "ad_lock", {0.55f, 0.55f, 1}, "", "", -1},
           Case{"level", R"(, "lockedWithLevel": 3)", "level_lock", {0.55f, 0.55f, 1}, "level_text", "3", -1},
           Case{"level reached", R"(, "lockedWithLevel": 1)", "", {0, 0, 0}, "", "", -1}}) {
    // The shelf is shifted and rotated, so the hat's local and world places differ, and a holder
    // placed by local coordinates would fail. The rotation also shows whether the badge is kept
    // upright.
    WriteScene("items", R"([{"name": "shelf", "position": [1, 1, 0], "rotation": 30,
        "children": [{"name": "hat", "position": [2, -1, 0], "components": [{"type": "Vantor.PlayObj")" +
                            std::string(c.fields) + R"(}]}]}])");
    engine->scenes().LoadScene("items");
    engine::Object* item = engine::Object::Find("hat");
    ASSERT_NE(item, nullptr) << c.name;
    // Taken before InitItemLock, which moves the item under the holder; the holder has to stand at
    // this same world point.
    const engine::Vector3 at = item->transform().position();
    auto* lock = item->AddComponent<ToolLock>();
    lock->InitItemLock(item->GetComponent<PlayObj>()->HandleAs<PlayObj>());

    engine::Transform* holder = item->transform().parent();
    ASSERT_NE(holder, nullptr) << c.name;
    // Holder and item share a name from here on, so the pointer found earlier is used rather than
    // a second lookup by name.
    EXPECT_EQ(holder->object().name(), "hat") << c.name;
    EXPECT_NE(&holder->object(), item) << c.name;
    EXPECT_NEAR((holder->position() - at).Magnitude(), 0, 1e-4f) << c.name;
    EXPECT_NEAR(item->transform().localPosition().Magnitude(), 0, 1e-6f) << c.name;

    engine::Object* badge = nullptr;
    for (const auto& child : holder->object().children())
      if (child.get() != item) badge = child.get();
    // An empty badge name means that no badge is expected, and the checks of its look are skipped.
    if (!*c.badge) {
      EXPECT_EQ(badge, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(badge, nullptr) << c.name;
    EXPECT_EQ(badge->name(), c.badge) << c.name;
    const engine::Vector3 scale = badge->transform().localScale();
    EXPECT_NEAR((scale - c.scale).Magnitude(), 0, 1e-5f) << c.name;
    // An angle just below a full turn counts as near zero: 359.9999 becomes -0.0001.
    EXPECT_NEAR(std::remainder(badge->transform().eulerAngles().z, 360.0f), 0, 1e-3f) << c.name;  // no world rotation
    EXPECT_NEAR(badge->transform().localPosition().Magnitude(), 0, 1e-6f) << c.name;
    EXPECT_TRUE(badge->GetComponent<engine::SpriteRenderer>() && badge->GetComponent<engine::SpriteRenderer>()->sprite)
        << c.name;
    if (*c.textChild) {
      engine::Object* holderOfText = badge->FindChild(c.textChild);
      ASSERT_NE(holderOfText, nullptr) << c.name;
      auto* text = holderOfText->GetComponent<engine::TextMesh>();
      ASSERT_NE(text, nullptr) << c.name;
      EXPECT_EQ(text->text, c.text) << c.name;
      if (c.sortingOrder >= 0) {
        EXPECT_EQ(text->sortingOrder, c.sortingOrder) << c.name;
      }
    }
    // The badge must also be stored in the handle for its kind of lock; a name that is neither
    // coin nor ad is taken as level.
    const bool made = std::string(c.badge) == "coinsLock" ? bool(lock->coinLock)
                      : std::string(c.badge) == "ad_lock" ? bool(lock->adLock)
                                                          : bool(lock->levelLock);
    EXPECT_TRUE(made) << c.name;
  }
  EXPECT_FALSE(LoggedContaining("LocksPrefabs"));
}

}  // namespace
