#pragma once

#include "engine/component.h"

namespace Vantor {

// The one-time reset of the player's data after an update of the game: at its first frame, unless
// the reset was done before, it clears the saved data but for the coins, the daily-reward streak and
// the mark of the earlier version's import, and marks the reset done.
class UpdateController : public engine::Component {
  ENGINE_CLASS(UpdateController, engine::Component)

 public:
  static constexpr const char* COINS_KEY = "coins";
  static constexpr const char* DONE_KEY = "update_completed";
  static constexpr const char* NEXT_DAY_KEY = "NextDay";
  static constexpr const char* DAYS_IN_ROW_KEY = "DaysInARow";

  // Working copies of the kept values.
  int coins = 0;
  int nextDay = 0;
  int daysInRow = 0;

  static void Describe(engine::ComponentBuilder<UpdateController>&) {}

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
