/*
 * Checks the coin counter: adding and paying coins, the flight of a coin towards the counter and
 * what reaches the saved data. AddCoins changes the total at once and sends a coin object as a
 * child of the counter, whose text follows on landing. The total lives under the saved key
 * "coins", so tests that need a starting amount store it before they build the counter.
 */
#include "core/saved_data.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"
#include "saved_state_fixture.h"

using Kestrova::SavedData;
using Vantor::CoinSystem;

namespace {

class CoinSystemTest : public SavedStateTest {
 protected:
  // The fields are filled in after AddComponent but before any frame has run. Tests that need a
  // started counter therefore run Frames(1) first.
  CoinSystem* MakeCounter(bool coinsEnabled) {
    auto gm = engine::Object::Create("gm");
    gm->AddComponent<Vantor::GameManager>()->coinsEnabled = coinsEnabled;
    auto bar = engine::Object::Create("coins");
    auto land = engine::Object::Create("land", bar.get());
    land->transform().SetPosition({0, 3.5f, -1});
    auto* coins = bar->AddComponent<CoinSystem>();
    coins->coinPos = land;
    coins->coinPrefab = std::make_shared<engine::Prefab>("coin", "", nlohmann::json{{"name", "coin"}});
    coins->currentCoinsText = engine::Object::Create("total", bar.get())->AddComponent<engine::TextMesh>()->HandleAs<engine::TextMesh>();
    coins->addedCoinsText = engine::Object::Create("added", bar.get())->AddComponent<engine::TextMesh>()->HandleAs<engine::TextMesh>();
    return coins;
  }
  static int FlyingCoins(CoinSystem& coins) {
    int n = 0;
    // The comparison adds 0 or 1. An instance carries the prefab's name plus "(Clone)", which
    // keeps the text and landing objects out of the count.
    for (const auto& child : coins.object().children()) n += child->name() == "coin(Clone)";
    return n;
  }
  // What a fresh run would read.
  static int StoredAfterQuit() {
    // The order matters: the save has to finish before the data in memory is reset, and Init then
    // reads it back. A result of -1 means that no total was stored.
    SavedData::Save();
    SavedData::WaitForPendingSaves();
    SavedData::ResetForTests();
    SavedData::Init();
    return SavedData::GetInt("coins", -1);
  }
};

TEST_F(CoinSystemTest, OnlyTheFirstCounterLives) {
  auto* first = MakeCounter(true);
  auto other = engine::Object::Create("second");
  other->AddComponent<CoinSystem>();
  EXPECT_EQ(CoinSystem::instance.get(), first);
  // The handle turns false because the surplus counter takes its whole object with it, before a
  // frame has run.
  EXPECT_FALSE(other);
}

TEST_F(CoinSystemTest, CoinsSurviveAQuitDuringTheirFlight) {
  SavedData::SetInt("coins", 5);
  auto* coins = MakeCounter(true);
  Frames(1);
  coins->AddCoins(30, {-6, 0, 0});
  EXPECT_EQ(CoinSystem::totalEarnedCoinsInBranch, 30);
  EXPECT_EQ(coins->addedCoinsText->text, "30");
  Frames(2);
  ASSERT_EQ(FlyingCoins(*coins), 1);                // still on its way
  EXPECT_EQ(coins->currentCoinsText->text, "5");    // the counter shows it on landing
  // The stored 5 plus the 30 still in flight.
  EXPECT_EQ(StoredAfterQuit(), 35);
}

TEST_F(CoinSystemTest, FlightLandsPulsesAndRemovesTheCoin) {
  auto* coins = MakeCounter(true);
  Frames(1);
  // A negative amount flies and lands like a positive one, but does not count as earned in the
  // branch.
  coins->AddCoins(-30, {-3, 3.5f, 0});
  EXPECT_EQ(coins->Coins(), -30);  // not clamped
  EXPECT_EQ(CoinSystem::totalEarnedCoinsInBranch, 0);
  Frames(200);
  EXPECT_EQ(FlyingCoins(*coins), 0);
  EXPECT_EQ(coins->currentCoinsText->text, "-30");
  EXPECT_EQ(coins->addedCoinsText->color.a, 0);
  EXPECT_EQ(SavedData::GetInt("coins", 0), -30);
}

TEST_F(CoinSystemTest, WithCoinsHiddenTheCoinStaysButTheTotalIsStored) {
  auto* coins = MakeCounter(false);
  Frames(1);
  // An amount of 0 sends no coin and leaves the added text empty.
  coins->AddCoins(0, {});
  EXPECT_EQ(FlyingCoins(*coins), 0);
  EXPECT_EQ(coins->addedCoinsText->text, "");
  coins->AddCoins(12, {2, 2, 0});
  Frames(30);
  ASSERT_EQ(FlyingCoins(*coins), 1);
  EXPECT_EQ(SavedData::GetInt("coins", 0), 12);
}

TEST_F(CoinSystemTest, PayingExactlyTheTotalLeavesZeroStored) {
  SavedData::SetInt("coins", 40);
  auto* coins = MakeCounter(true);
  Frames(1);
  EXPECT_TRUE(coins->IsEnaughCoins(40));
  EXPECT_FALSE(coins->IsEnaughCoins(41));
  EXPECT_FALSE(coins->TryPayingCoins(41));
  EXPECT_EQ(coins->Coins(), 40);
  EXPECT_TRUE(coins->TryPayingCoins(40));
  EXPECT_EQ(coins->Coins(), 0);
  EXPECT_EQ(coins->currentCoinsText->text, "0");
  EXPECT_EQ(SavedData::GetInt("coins", -1), 0);
  EXPECT_EQ(CoinSystem::totalEarnedCoinsInBranch, 0);
}

TEST_F(CoinSystemTest, ChangesBeforeTheFirstFrameKeepTheStoredTotal) {
  SavedData::SetInt("coins", 40);
  auto* coins = MakeCounter(true);
  // No frame has run since the counter was built, so this change must add to the stored 40 and not
  // replace it or be overwritten by it: 45, not 5 or 40.
  coins->AddCoins(5, {});
  Frames(1);
  EXPECT_EQ(coins->Coins(), 45);
  EXPECT_EQ(SavedData::GetInt("coins", -1), 45);
}

}  // namespace
