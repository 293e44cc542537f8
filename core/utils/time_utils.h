#pragma once

#include <optional>

namespace Kestrova::Utils {

// The frame times the per-frame steps use, clamped so that they are never zero and never huge.
class TimeUtils {
 public:
  // Frame-time cap while no configuration is loaded.
  static constexpr float DEFAULT_UNSCALED_DELTA_TIME_CAP = 5.0f;

  // The engine's unscaled frame time within [smallest positive float, engine maximum frame time].
  static float capped_unscaled_delta_time();
  // The unscaled frame time within [smallest positive float, the configured cap].
  static float unscaled_delta_time() { return GetUnscaledDeltaTime(); }
  static float GetUnscaledDeltaTime();

  // The configuration's `unscaled_delta_time_cap` once a configuration is loaded; none falls back
  // to DEFAULT_UNSCALED_DELTA_TIME_CAP. The remote configuration sets it when it applies one.
  static void SetConfiguredUnscaledDeltaTimeCap(std::optional<float> cap);

  static void ResetForTests();

 private:
  static std::optional<float> configured_cap_;
};

}  // namespace Kestrova::Utils
