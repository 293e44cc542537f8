/*
 * Covers four independent answers: a tool's lock state from its PlayObj fields and the current
 * level, a LockObject's state, the text recorded for an analytics call, and the club scene's name
 * by screen shape. The tests set fields and ask at once, with no frame run in between.
 */
#include "ads/ad_location.h"
#include "club/screens/subscription_manager.h"
#include "engine/screen.h"
#include "framework/lock_object.h"
#include "framework/play_obj.h"
#include "framework/tool_lock.h"
#include "framework_fixture.h"

using Vantor::CoinSystem;

namespace {

class FacesTest : public FrameworkTest {};

TEST_F(FacesTest, ToolLockAnswersFromThePlayObjectsLockFields) {
  auto levels = engine::Object::Create("levels");
  levels->AddComponent<Vantor::LevelUpSystem>()->currentLevel = 3;
  auto obj = engine::Object::Create("tool");
  auto* item = obj->AddComponent<Vantor::PlayObj>();
  auto* lock = obj->AddComponent<Vantor::ToolLock>();
  struct Case {
    bool ad;
    int coins;
    int level;
    bool active;
    bool locked;
  };
  // An active lock need not be a closed one: at current level 3, a level 3 lock is active but
  // open, while a level 4 lock is closed. Ad and coin locks are both active and closed here, and
  // all zeros mean no lock.
  for (const Case c : {Case{false, 0, 0, false, false}, Case{true, 0, 0, true, true}, Case{false, 5, 0, true, true},
                       Case{false, 0, 3, true, false}, Case{false, 0, 4, true, true}}) {
    item->lockedWithAd = c.ad;
    item->lockedWithCoins = c.coins;
    item->lockedWithLevel = c.level;
    EXPECT_EQ(lock->LockActive(), c.active) << c.ad << c.coins << c.level;
    EXPECT_EQ(lock->IsLocked(), c.locked) << c.ad << c.coins << c.level;
  }
  EXPECT_FALSE(lock->IsEnaughCoins());  // no coin counter
}

TEST_F(FacesTest, LockObjectLockedByType) {
  auto obj = engine::Object::Create("lock");
  auto* lock = obj->AddComponent<Vantor::LockObject>();
  lock->m_lockType = Vantor::LockObject::LockType::COINS;
  EXPECT_FALSE(lock->isLocked());
  // With COINS this flag alone turns the answer, and it is still set when the type becomes LEVEL
  // below.
  lock->lock_after_playing = true;
  EXPECT_TRUE(lock->isLocked());
  lock->m_lockType = Vantor::LockObject::LockType::LEVEL;
  EXPECT_TRUE(lock->isLocked());
}

TEST_F(FacesTest, FacesRecordTheCallsTheyReceive) {
  // Written as a subtraction because 2147483648 does not fit an int, so the plain negative literal
  // would have a wider type.
  Kestrova::Ads::GoogleAnalytics::TrackEvent("Facepaint", "anna_MostSelectedTool_brush", "brush2", -2147483647 - 1);
  EXPECT_EQ(Kestrova::Ads::GoogleAnalytics::recordedCalls,
            std::vector<std::string>{"TrackEvent(Facepaint,anna_MostSelectedTool_brush,brush2,-2147483648)"});
}

TEST_F(FacesTest, ClubSceneNameFollowsTheOrientation) {
  using Kestrova::Subscription::SubscriptionManager::SubscriptionManager;
  engine->screen().width = 1920;
  engine->screen().height = 1080;
  EXPECT_EQ(SubscriptionManager::SUBSCRIPTION_SCENE_NAME(), "Subscription_Screen");
  engine->screen().width = 1080;
  engine->screen().height = 1920;
  EXPECT_EQ(SubscriptionManager::SUBSCRIPTION_SCENE_NAME(), "Subscription_Screen_Portrait");
}

}  // namespace
