/*
 * Keeps a toggle's two flags as bits of one integer, loaded at construction and written back on
 * each real change. Both setters go through SetFlag, which pairs a bit with the handler list to
 * raise.
 */
#include "core/indicators/indicator_controller.h"

#include "core/saved_data.h"

namespace Kestrova::Indicators {

// These names become part of the saved key, so changing one would make the toggle lose its stored
// state.
const char* IndicatorTypeName(IndicatorType type) {
  switch (type) {
    case IndicatorType::Music: return "Music";
    case IndicatorType::Sounds: return "Sounds";
    case IndicatorType::Vibration: return "Vibration";
  }
  return "Unknown";
}

// The key is declared before the state and so is initialised first, which the read needs. Music
// gives "OvikIndicator_Music".
IndicatorController::IndicatorController(IndicatorType type)
    : saved_data_key(std::string(INDICATOR_SAVE_PREFIX) + IndicatorTypeName(type)),
      state(SavedData::GetInt(saved_data_key, DEFAULT_STATE)) {}

void IndicatorController::SetEnabled(bool on) { SetFlag(enabled, on, enabled_changed_); }

void IndicatorController::SetValue(bool on) { SetFlag(value, on, value_changed_); }

void IndicatorController::SetFlag(int flag, bool on, engine::CallbackList<bool>& handlers) {
  if (((state & flag) != 0) == on) return;
  // With state 3, turning the value off gives 3 & ~2 = 1: still enabled, but off. The new state is
  // set and stored before handlers run, so they read it already changed.
  state = on ? (state | flag) : (state & ~flag);
  SavedData::SetInt(saved_data_key, state);
  handlers.Raise(on);
}

IndicatorController::HandlerId IndicatorController::AddOnValueChanged(Handler handler) {
  return value_changed_.Add(std::move(handler));
}

void IndicatorController::RemoveOnValueChanged(HandlerId id) { value_changed_.Remove(id); }

IndicatorController::HandlerId IndicatorController::AddOnEnabledChanged(Handler handler) {
  return enabled_changed_.Add(std::move(handler));
}

void IndicatorController::RemoveOnEnabledChanged(HandlerId id) { enabled_changed_.Remove(id); }

}  // namespace Kestrova::Indicators
