#include "core/indicators/indicator_controller.h"

#include "core/saved_data.h"

namespace Kestrova::Indicators {

const char* IndicatorTypeName(IndicatorType type) {
  switch (type) {
    case IndicatorType::Music: return "Music";
    case IndicatorType::Sounds: return "Sounds";
    case IndicatorType::Vibration: return "Vibration";
  }
  return "Unknown";
}

IndicatorController::IndicatorController(IndicatorType type)
    : saved_data_key(std::string(INDICATOR_SAVE_PREFIX) + IndicatorTypeName(type)),
      state(SavedData::GetInt(saved_data_key, DEFAULT_STATE)) {}

void IndicatorController::SetEnabled(bool on) { SetFlag(enabled, on, enabled_changed_); }

void IndicatorController::SetValue(bool on) { SetFlag(value, on, value_changed_); }

void IndicatorController::SetFlag(int flag, bool on, std::map<HandlerId, Handler>& handlers) {
  if (((state & flag) != 0) == on) return;
  state = on ? (state | flag) : (state & ~flag);
  SavedData::SetInt(saved_data_key, state);
  // A copy: handlers may subscribe or unsubscribe while they run.
  const auto current = handlers;
  for (const auto& [id, handler] : current) handler(on);
}

IndicatorController::HandlerId IndicatorController::AddOnValueChanged(Handler handler) {
  value_changed_[next_id_] = std::move(handler);
  return next_id_++;
}

void IndicatorController::RemoveOnValueChanged(HandlerId id) { value_changed_.erase(id); }

IndicatorController::HandlerId IndicatorController::AddOnEnabledChanged(Handler handler) {
  enabled_changed_[next_id_] = std::move(handler);
  return next_id_++;
}

void IndicatorController::RemoveOnEnabledChanged(HandlerId id) { enabled_changed_.erase(id); }

}  // namespace Kestrova::Indicators
