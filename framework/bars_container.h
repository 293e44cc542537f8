#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace Vantor {

class CoinSystem;
class LevelUpSystem;
class SpriteProgressBar;
class Timer;

// Gathers the bars the game switches on (coins, levels, timer), lays them out in a row at the top of the
// screen and keeps them across scene loads while any is on.
class BarsContainer : public engine::Component {
  ENGINE_CLASS(BarsContainer, engine::Component)

 public:
  // Flags.
  enum EnabledState : int { DISABLED = 0, COINS_ENABLED = 1, LEVEL_UP_ENABLED = 2, TIMER_ENABLED = 4 };

  int state = DISABLED;
  engine::Handle<CoinSystem> coinsBar;
  engine::Handle<LevelUpSystem> progressBar;
  engine::Handle<SpriteProgressBar> spriteTimerBar;
  engine::Handle<Timer> timerBar;  // the text timer, placed when there is no timer bar
  // Half the distance between neighbouring bars.
  float barOffset = 0.8f;

  static void Describe(engine::ComponentBuilder<BarsContainer>& d) { d.Field("barOffset", &BarsContainer::barOffset); }

  // Finds the bars, takes the switches from the live game manager, lays the bars out and keeps the
  // container across loads when any bar is on.
  void Init();

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  int sceneLoadedListener_ = -1;
};

}  // namespace Vantor
