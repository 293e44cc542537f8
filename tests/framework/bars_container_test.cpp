/*
 * Checks how BarsContainer gathers the coin, level and timer bars under one object and spaces them
 * in a row, and that the container outlives a scene load. Init finds the bars itself and follows
 * the switches in GameManager, so both must be in place before it is called.
 */
#include "framework/bars_container.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"
#include "framework/level_up_system.h"
#include "framework/sprite_progress_bar.h"
#include "framework_fixture.h"

using Vantor::BarsContainer;

namespace {

class BarsContainerTest : public FrameworkTest {};

TEST_F(BarsContainerTest, LaysOutTheSwitchedOnBars) {
  struct Case {
    bool coins, levels, timer;
    bool timerExists;
    float coinX, levelX, timerX;  // NAN: not placed
    // Follows the switches and not the bars found: with all three on it is 7 even when the timer
    // bar is missing, while the positions are then those for two bars.
    int state;
  };
  const float no = NAN;
  // Neighbouring bars stand 1.6 apart: -0.8 and 0.8 for two, -1.2, 0.4 and 2.0 for three.
  for (const Case c : {Case{true, false, false, true, 0, no, no, 1}, Case{true, true, false, true, -0.8f, 0.8f, no, 3},
                       Case{true, true, true, true, -1.2f, 0.4f, 2.0f, 7},
                       Case{true, true, true, false, -0.8f, 0.8f, no, 7},  // a missing bar leaves no gap
                       Case{false, false, false, true, no, no, no, 0}}) {
    auto gm = engine::Object::Create("gm");
    auto* manager = gm->AddComponent<Vantor::GameManager>();
    manager->coinsEnabled = c.coins;
    manager->levelUpEnabled = c.levels;
    manager->timerEnabled = c.timer;
    auto coinBar = engine::Object::Create("coins");
    coinBar->AddComponent<Vantor::CoinSystem>();
    auto levelBar = engine::Object::Create("levels");
    levelBar->AddComponent<Vantor::LevelUpSystem>();
    engine::Handle<engine::Object> timerBar;
    if (c.timerExists) {
      timerBar = engine::Object::Create("timer");
      timerBar->AddComponent<Vantor::SpriteProgressBar>();
    }
    auto container = engine::Object::Create("Systems Container");
    auto* bars = container->AddComponent<BarsContainer>();
    bars->Init();
    EXPECT_EQ(bars->state, c.state);
    EXPECT_NEAR(container->transform().position().y, 3.5f, 1e-6f);
    const auto check = [&](const engine::Handle<engine::Object>& bar, float x, const char* what) {
      if (!bar) return;
      // NaN compares unequal even to itself, so the marker has to be tested with isnan.
      if (std::isnan(x)) {
        EXPECT_EQ(bar->parent(), nullptr) << what << " state " << c.state;
      } else {
        EXPECT_EQ(bar->parent(), container.get()) << what;
        EXPECT_NEAR(bar->transform().localPosition().x, x, 1e-5f) << what << " state " << c.state;
      }
    };
    check(coinBar, c.coinX, "coins");
    check(levelBar, c.levelX, "levels");
    check(timerBar, c.timerX, "timer");
    // Each round builds its own objects. They and the GameManager's static state must go, or the
    // next Init could pick up bars or switches of this round.
    for (auto* o : {gm.get(), coinBar.get(), levelBar.get(), timerBar.get(), container.get()})
      if (o) engine::RemoveImmediate(o);
    Vantor::GameManager::ResetForTests();
  }
}

TEST_F(BarsContainerTest, SurvivesSingleLoadsWithItsXReset) {
  auto gm = engine::Object::Create("gm");
  gm->AddComponent<Vantor::GameManager>()->coinsEnabled = true;
  auto container = engine::Object::Create("Systems Container");
  auto* bars = container->AddComponent<BarsContainer>();
  bars->Init();
  // The x of 4 shows which load resets it: the additive one keeps it, the single one sets it to 0
  // and leaves z alone.
  container->transform().SetPosition({4, 3.5f, -9.01f});
  WriteScene("next", "[]");
  engine->scenes().LoadScene("next", engine::LoadSceneMode::Additive);
  EXPECT_FLOAT_EQ(container->transform().position().x, 4);
  engine->scenes().LoadScene("next");
  ASSERT_TRUE(container);
  EXPECT_FLOAT_EQ(container->transform().position().x, 0);
  EXPECT_NEAR(container->transform().position().z, -9.01f, 1e-5f);
}

}  // namespace
