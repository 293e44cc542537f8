/*
 * Looks up the shared storage name in the current engine's game settings at each call.
 */
#include "core/generator_constants.h"

#include "engine/engine.h"
#include "engine/game_settings.h"

namespace Kestrova {

std::string GeneratorConstants::SHARED_DATA_NAME() {
  return engine::Engine::Current().gameSettings().GetString("shared_data_name");
}

}  // namespace Kestrova
