/*
 * Owns one controller per toggle in a map that is filled on first access. Lookup and listing both
 * go through Controllers(), so either may come first.
 */
#include "core/indicators/indicator_manager.h"

#include <stdexcept>

#include "engine/engine_startup.h"

namespace Kestrova::Indicators {

namespace {

std::map<IndicatorType, std::unique_ptr<IndicatorController>> controllers;

std::map<IndicatorType, std::unique_ptr<IndicatorController>>& Controllers() {
  // An empty map means not built yet, which is why clearing it is enough to force a rebuild.
  if (controllers.empty()) {
    for (IndicatorType type : {IndicatorType::Music, IndicatorType::Sounds, IndicatorType::Vibration})
      controllers.emplace(type, std::make_unique<IndicatorController>(type));
  }
  return controllers;
}

}  // namespace

IndicatorController& IndicatorManager::GetController(IndicatorType indicator) {
  auto& controllers = Controllers();
  auto it = controllers.find(indicator);
  // Reached for a number cast to the enum outside the three listed types.
  if (it == controllers.end()) throw std::invalid_argument("Indicator not added to list");
  return *it->second;
}

const std::map<IndicatorType, std::unique_ptr<IndicatorController>>& IndicatorManager::indicators() {
  return Controllers();
}

void IndicatorManager::ResetForTests() {
  // This destroys the controllers, so references obtained earlier, and handlers added to them, are
  // gone.
  controllers.clear();
}

ENGINE_ON_STARTUP_RESET(&IndicatorManager::ResetForTests);

}  // namespace Kestrova::Indicators
