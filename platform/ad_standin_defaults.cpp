/*
 * Builds the answers used for unscripted ad calls from the current game settings, starting from
 * the struct's initial values.
 */
#include "platform/ad_standin_defaults.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_settings.h"

namespace platform {

AdStandInDefaults AdStandInDefaults::Read() {
  AdStandInDefaults defaults;
  if (!engine::Engine::HasCurrent()) return defaults;
  const engine::GameSettings& settings = engine::Engine::Current().gameSettings();
  defaults.fill = settings.GetBool(kFillSetting, defaults.fill);
  // Raises the setting to at least one frame: 0 or -3 becomes 1, while 5 stays 5.
  defaults.framesOpen = std::max(1, settings.GetInt(kFramesOpenSetting, defaults.framesOpen));
  defaults.reward = settings.GetBool(kRewardSetting, defaults.reward);
  return defaults;
}

}  // namespace platform
