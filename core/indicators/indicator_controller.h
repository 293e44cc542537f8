#pragma once

#include <functional>
#include <string>

#include "core/indicators/indicator_type.h"
#include "engine/callback_list.h"

namespace Kestrova::Indicators {

// One toggle: whether it is offered (enabled) and its on/off value, kept together in one stored
// integer of the saved data; each change raises its event. Main thread.
class IndicatorController {
 public:
  enum IndicatorSaveFlags : int { enabled = 1, value = 2 };
  using Handler = std::function<void(bool)>;
  using HandlerId = int;

  static constexpr const char* INDICATOR_SAVE_PREFIX = "OvikIndicator_";
  static constexpr int DEFAULT_STATE = enabled | value;

  // Reads the flags from the saved data (3 when never stored).
  explicit IndicatorController(IndicatorType type);

  bool Enabled() const { return (state & enabled) != 0; }
  void SetEnabled(bool on);
  bool Value() const { return (state & value) != 0; }
  void SetValue(bool on);

  HandlerId AddOnValueChanged(Handler handler);
  void RemoveOnValueChanged(HandlerId id);
  HandlerId AddOnEnabledChanged(Handler handler);
  void RemoveOnEnabledChanged(HandlerId id);

  std::string saved_data_key;
  int state = DEFAULT_STATE;

 private:
  // Sets or clears one flag; stores and raises only on a change.
  void SetFlag(int flag, bool on, engine::CallbackList<bool>& handlers);

  engine::CallbackList<bool> value_changed_;
  engine::CallbackList<bool> enabled_changed_;
};

}  // namespace Kestrova::Indicators
