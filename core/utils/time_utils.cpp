/*
 * Reads the engine's unscaled frame time and clamps it, either to the engine's own maximum or to a
 * cap held in one static optional. While that optional is empty, as it is after a reset, the
 * default of 5 applies.
 */
#include "core/utils/time_utils.h"

#include <algorithm>
#include <limits>

#include "engine/engine.h"
#include "engine/engine_startup.h"

namespace Kestrova::Utils {

std::optional<float> TimeUtils::configured_cap_;

namespace {
constexpr float kSmallestPositive = std::numeric_limits<float>::denorm_min();

// The cap is raised to the smallest positive float first, so a zero or negative cap still gives a
// positive result. With a cap of 5, a time of 7 gives 5 and a time of 0 gives the smallest
// positive float.
float Clamp(float value, float cap) { return std::max(kSmallestPositive, std::min(value, std::max(cap, kSmallestPositive))); }
}  // namespace

float TimeUtils::capped_unscaled_delta_time() {
  auto& time = engine::Engine::Current().time();
  return Clamp(time.unscaledDeltaTime, time.maximumDeltaTime);
}

float TimeUtils::GetUnscaledDeltaTime() {
  const float cap = configured_cap_.value_or(DEFAULT_UNSCALED_DELTA_TIME_CAP);
  return Clamp(engine::Engine::Current().time().unscaledDeltaTime, cap);
}

void TimeUtils::SetConfiguredUnscaledDeltaTimeCap(std::optional<float> cap) { configured_cap_ = cap; }

void TimeUtils::ResetForTests() { configured_cap_.reset(); }

ENGINE_ON_STARTUP_RESET(&TimeUtils::ResetForTests);

}  // namespace Kestrova::Utils
