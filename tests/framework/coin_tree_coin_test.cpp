#include "core/saved_data.h"
#include "engine/clock.h"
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

}  // namespace
