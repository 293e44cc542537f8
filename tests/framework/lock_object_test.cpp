/*
 * Loads a small scene holding one LockObject for each visit, presses the lock and checks whether
 * it opens and what SavedData keeps for the next visit. Ads come from a scripted service whose
 * outcome the tests choose through `hook`. Ad locks count completed ads against a price, coin
 * locks take their price from a CoinSystem, and types 0 and 4 never open. Loading a visit replaces
 * the scene before it, so a lock pointer is valid only until the next Visit.
 */
#include "ads/ad_services.h"
#include "core/saved_data.h"
#include "framework/coin_system.h"
#include "framework/lock_object.h"
#include "saved_state_fixture.h"
#include "support/scripted_ad_service.h"

using Kestrova::SavedData;
using Kestrova::Ads::AdServices;
using Vantor::LockObject;

namespace {

class LockObjectTest : public SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    hook = test_support::ScriptedAds::Enable();
  }
  // One visit: the lock built from scene data, with its badges.
  LockObject* Visit(const std::string& fields) {
    // `fields` is placed right after the type, so it has to begin with a comma or be empty.
    WriteScene("visit", R"([{"name": "lock", "components": [{"type": "LockObject")" + fields + R"(}],
        "children": [{"name": "NONE"}, {"name": "AD", "children": [{"name": "cart"}, {"name": "ad-simple"}]},
                     {"name": "COINS", "children": [{"name": "cart"}, {"name": "price_bg"}, {"name": "price_text"}]},
                     {"name": "LEVEL"}]}])");
    engine->scenes().LoadScene("visit");
    auto locks = engine->FindComponentsOfType<LockObject>(true);  // an open lock hides its object
    return locks.empty() ? nullptr : locks.front();
  }
  // Presses the lock and lets the ad run to its end.
  void WatchAd(LockObject& lock) {
    lock.TryUnlock();
    for (int i = 0; i < 3; ++i) GameFrame();
  }
  // Looks at direct children only, and a missing badge counts as not shown.
  static bool Shown(engine::Object& parent, const std::string& badge) {
    for (const auto& child : parent.children())
      if (child->name() == badge) return child->activeSelf();
    return false;
  }
  std::shared_ptr<test_support::ScriptedAdService> hook;
};

TEST_F(LockObjectTest, AdLocksCountWatchedAds) {
  struct Case {
    bool consumable;
    int priceAds;
    int storedBefore;
    int adsInFirstVisit;   // ads watched; the lock must open with the last one
    int storedAfter;
    bool lockedOnNextVisit;
  };
  // A lasting lock keeps its count: 2 stored and 1 watched make 3 of 3, and it is open on the next
  // visit. A consumable lock opens at the same total, but its stored count ends where the visit
  // began (0, 0 and 2), so it is locked again next time.
  for (const Case c : {Case{false, 3, 0, 3, 3, false}, Case{false, 3, 2, 1, 3, false}, Case{true, 1, 0, 1, 0, true},
                       Case{true, 2, 0, 2, 0, true}, Case{true, 3, 2, 1, 2, true}}) {
    // Stored before the visit, so that the lock starts from this count.
    SavedData::SetInt("lock_a", c.storedBefore);
    const std::string fields = R"(, "m_lockType": 1, "ad_lock_id": "lock_a", "price_ads": )" +
                               std::to_string(c.priceAds) + R"(, "consumable": )" + (c.consumable ? "true" : "false");
    LockObject* lock = Visit(fields);
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(Shown(lock->object(), "AD"));
    EXPECT_FALSE(Shown(lock->object(), "COINS"));
    int opened = 0;
    lock->onUnlock.push_back([&opened] { ++opened; });
    for (int i = 0; i < c.adsInFirstVisit; ++i) {
      // No ad before the last one may open the lock.
      EXPECT_EQ(opened, 0) << "ad " << i;
      WatchAd(*lock);
    }
    EXPECT_EQ(opened, 1) << c.consumable << c.priceAds;
    EXPECT_TRUE(lock->play_unlock_animation);
    // Child 1 is the "AD" badge, so this looks one level further down.
    EXPECT_FALSE(Shown(*lock->object().children()[1], "ad-simple"));
    EXPECT_EQ(SavedData::GetInt("lock_a", 0), c.storedAfter);

    // Replaces the scene that holds `lock`, so every check on `lock` has to come before this.
    LockObject* next = Visit(fields);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->isLocked(), c.lockedOnNextVisit);
    EXPECT_EQ(next->object().activeSelf(), c.lockedOnNextVisit);
  }
}

TEST_F(LockObjectTest, ClosedOrMissingAdsLiftNothing) {
  LockObject* lock = Visit(R"(, "m_lockType": 1, "ad_lock_id": "lock_b", "price_ads": 1)");
  // This ad is shown but not watched to its end; after it, no ad is available at all. Neither one
  // adds to the count.
  hook->completed = false;
  WatchAd(*lock);
  hook->SetAvailable(false);
  WatchAd(*lock);
  EXPECT_TRUE(lock->isLocked());
  EXPECT_FALSE(lock->play_unlock_animation);
  EXPECT_EQ(SavedData::GetInt("lock_b", 0), 0);
}

TEST_F(LockObjectTest, CoinLocksPayAtOnceOrOfferCoins) {
  LockObject* open = Visit(R"(, "m_lockType": 3, "price_coins": 10)");
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(open->object().activeSelf());  // not locked at all

  auto counter = engine::Object::Create("coins");
  // Each Visit replaces the scene, which would otherwise take the counter with it.
  engine::KeepAcrossLoads(counter.get());
  auto* coins = counter->AddComponent<Vantor::CoinSystem>();
  coins->SetCoins(15);
  LockObject* lock = Visit(R"(, "m_lockType": 3, "price_coins": 10, "lock_after_playing": true)");
  EXPECT_TRUE(Shown(lock->object(), "COINS"));
  lock->TryUnlock();
  // 15 - 10 = 5, taken at the press without waiting for a frame.
  EXPECT_EQ(coins->Coins(), 5);
  EXPECT_EQ(SavedData::GetInt("coins", 0), 5);
  EXPECT_TRUE(lock->object().activeSelf());  // the badge stays for its animation
  EXPECT_FALSE(lock->object().children()[2]->children()[1]->activeSelf());  // price_bg hidden
  // A second purchase is refused and takes nothing from the remaining 5.
  EXPECT_FALSE(lock->TryPurchaseWithCoins());
  EXPECT_EQ(coins->Coins(), 5);
}

TEST_F(LockObjectTest, NoneAndLevelLocksSwallowEveryPress) {
  for (const char* type : {"0", "4"}) {
    LockObject* lock = Visit(std::string(R"(, "m_lockType": )") + type);
    lock->TryUnlock();
    // As many frames as WatchAd gives an ad, so one started by the press would have had time to
    // finish.
    for (int i = 0; i < 3; ++i) GameFrame();
    EXPECT_TRUE(lock->isLocked());
    EXPECT_TRUE(lock->object().activeSelf());
    EXPECT_TRUE(hook->requests.empty());
  }
}

}  // namespace
