#include <cmath>
#include <limits>

#include "core/saved_data.h"
#include "engine/clock.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/coin_system.h"
#include "framework/coin_tree_coin.h"
#include "framework/play_obj.h"
#include "saved_state_fixture.h"

using engine::DateTime;
using Vantor::CoinTreeCoin;

namespace {

class CoinTreeCoinTest : public SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    engine->clock().SetLocalOffset(2 * 3600 * DateTime::kTicksPerSecond);
    engine->clock().SetUtcNow(DateTime::FromParts(2026, 5, 1, 10, 0, 0, 0, DateTime::Kind::Utc));
  }
};

TEST_F(CoinTreeCoinTest, StoredTimeTextRoundTrips) {
  const DateTime now = engine->clock().Now();
  const std::string text = CoinTreeCoin::TimeText(now);
  EXPECT_LT(std::stoll(text), 0);  // the top bit marks a local time
  const DateTime back = CoinTreeCoin::ParseTimeText(text);
  EXPECT_EQ(back, now);
  EXPECT_EQ(back.GetKind(), DateTime::Kind::Local);
  EXPECT_EQ(CoinTreeCoin::ParseTimeText("0").Year(), 1);
  EXPECT_EQ(CoinTreeCoin::ParseTimeText("junk").Year(), 1);
}

TEST_F(CoinTreeCoinTest, RipeWithoutAStoredTimeAndCollectingStoresNow) {
  auto counter = engine::Object::Create("coins");
  auto* coins = counter->AddComponent<Vantor::CoinSystem>();
  coins->SetCoins(0);
  auto obj = engine::Object::Create("tree_coin");
  obj->AddComponent<Vantor::PlayObj>();
  auto* coin = obj->AddComponent<CoinTreeCoin>();
  coin->waitToComplete = 10;
  coin->coinsToAdd = 7;
  Frames(1);
  EXPECT_EQ(coin->timeToWaitFrom.Year(), 1);
  coin->OnColliderPressed();
  EXPECT_EQ(coins->Coins(), 7);
  EXPECT_EQ(Kestrova::SavedData::GetString(coin->StorageKey(), ""), CoinTreeCoin::TimeText(engine->clock().Now()));
  coin->OnColliderPressed();  // not regrown yet
  EXPECT_EQ(coins->Coins(), 7);
}

// A coin without a click animation, with its regrowth bar, frame by frame: a ripe coin stays ripe and
// collectable until it is pressed; a growing coin or one stored in the future is not collectable.
TEST_F(CoinTreeCoinTest, RegrowsAndStaysCollectableFrameByFrame) {
  struct Case {
    const char* name;
    double storedMinutesAgo;  // negative: in the future; NaN: no stored time
    float grown;              // share of the regrowth at the first frames
  };
  const double none = std::numeric_limits<double>::quiet_NaN();
  for (const Case c : {Case{"ripe", none, 1}, Case{"quarter", 15, 0.25f}, Case{"future", -30, 0}}) {
    Restart();  // a new engine: every static starts clean
    Kestrova::SavedData::Init();
    engine->clock().SetLocalOffset(2 * 3600 * DateTime::kTicksPerSecond);
    engine->clock().SetUtcNow(DateTime::FromParts(2026, 5, 1, 10, 0, 0, 0, DateTime::Kind::Utc));
    auto counter = engine::Object::Create("coins");
    auto* coins = counter->AddComponent<Vantor::CoinSystem>();
    coins->SetCoins(0);
    auto obj = engine::Object::Create("tree_coin");
    obj->transform().SetLocalScale(engine::Vector3(2, 2, 1));
    auto* item = obj->AddComponent<Vantor::PlayObj>();
    auto* coin = obj->AddComponent<CoinTreeCoin>();
    coin->waitToComplete = 60;
    coin->coinsToAdd = 5;
    auto bar = engine::Object::Create("bar", obj.get());
    auto fill = engine::Object::Create("fill", bar.get());
    fill->AddComponent<engine::SpriteRenderer>()->size = engine::Vector2(4, 1);
    coin->SetProgressBar(*bar);
    if (!std::isnan(c.storedMinutesAgo))
      Kestrova::SavedData::SetString(coin->StorageKey(),
                                     CoinTreeCoin::TimeText(engine->clock().Now().AddSeconds(-60 * c.storedMinutesAgo)));
    auto collidersOn = [&] {
      auto colliders = obj->GetComponents<engine::Collider2D>();
      EXPECT_FALSE(colliders.empty());
      for (auto* collider : colliders)
        if (!collider->enabled()) return false;
      return !colliders.empty();
    };
    const bool ripe = c.grown >= 1;
    for (int frame = 0; frame < 5; ++frame) {
      Frames(1);
      EXPECT_EQ(coin->completed, ripe) << c.name << " frame " << frame;
      EXPECT_EQ(collidersOn(), ripe) << c.name << " frame " << frame;
      EXPECT_EQ(bar->activeSelf(), !ripe) << c.name << " frame " << frame;
      if (!ripe) {
        EXPECT_NEAR(item->scale().x, 2 * c.grown, 1e-3f) << c.name;
        EXPECT_NEAR(fill->GetComponent<engine::SpriteRenderer>()->size.x, 4 * c.grown, 1e-3f) << c.name;
      }
    }
    coin->OnColliderPressed();
    EXPECT_EQ(coins->Coins(), ripe ? 5 : 0) << c.name;
    Frames(1);
    // Collected or not yet grown: the coin is growing and not collectable.
    EXPECT_FALSE(coin->completed) << c.name;
    EXPECT_FALSE(collidersOn()) << c.name;
    EXPECT_TRUE(bar->activeSelf()) << c.name;
    if (ripe) {
      EXPECT_NEAR(item->scale().x, 0, 1e-3f);
    }
    // Once the wait has passed since the collection (or the stored time), it is ripe again.
    engine->clock().Advance(61 * 60 + (c.storedMinutesAgo < 0 ? -60 * c.storedMinutesAgo : 0));
    Frames(1);
    EXPECT_TRUE(coin->completed) << c.name;
    EXPECT_TRUE(collidersOn()) << c.name;
  }
}

}  // namespace
