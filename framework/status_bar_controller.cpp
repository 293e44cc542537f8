/*
 * Reads and writes status values and time stamps in the saved data, keyed by status or scene id. A
 * live StatusBar takes precedence over the store: reads come from it, and writes go to both. A
 * status stamp is kept in two forms, a truncated tick count and whole seconds, and the bar's
 * catch-up uses the seconds. A missing stamp reads as the current time, so no time seems to have
 * passed.
 */
#include "framework/status_bar_controller.h"

#include <algorithm>

#include "core/math_utils.h"
#include "core/saved_data.h"
#include "engine/clock.h"
#include "engine/culture_info.h"
#include "engine/date_time.h"
#include "engine/engine.h"
#include "engine/number_formatter.h"
#include "framework/status_bar.h"
#include "framework/template.h"

namespace Vantor {

using Kestrova::SavedData;

namespace {
// A float's general text form carries 7 significant digits.
constexpr int kValueDigits = 7;
}  // namespace

// The decimal separator follows the current culture, so the same value can give different texts,
// and different history keys, under different cultures.
std::string StatusBarController::ValueText(float value) {
  return engine::NumberFormatter::General(static_cast<double>(value), kValueDigits,
                                          engine::CultureInfo::CurrentCulture());
}

float StatusBarController::GetStatValue(const std::string& statId) {
  // A live bar holds the current value; the store has it only from the bar's last save.
  if (auto* bar = StatusBar::Live(statId)) return bar->m_value;
  // Passing no default keeps a missing key apart from a stored text; only the missing key gives
  // DEFAULT_STAT_VALUE.
  const auto text = SavedData::GetString(statId, std::nullopt);
  if (!text) return DEFAULT_STAT_VALUE;
  return Kestrova::MathUtils::ParseFloat(*text, 0.0f);
}

void StatusBarController::SetStatValue(const std::string& statId, float value) {
  const std::string text = ValueText(value);
  SavedData::SetString(statId, text);
  // The value is part of this key, so each distinct text adds an entry of its own and replaces no
  // other.
  SavedData::SetString(statId + HISTORY_INFIX + text, "");
  // A raise while the bar is live becomes the bar's value, so the bar's next save keeps it.
  if (auto* bar = StatusBar::Live(statId)) bar->m_value = value;
}

void StatusBarController::SetInitialStatusValue(const std::string& statId, float initialValue) {
  // The key check keeps a value from an earlier run from being reset to the initial one.
  if (!SavedData::HasKey(statId)) SetStatValue(statId, initialValue);
}

int StatusBarController::CurrentTruncatedTicks() {
  return TruncateTicks(engine::Engine::Current().clock().UtcNow().Ticks());
}

int StatusBarController::GetStatTimestamp(const std::string& statId) {
  return SavedData::GetInt(TIMESTAMP_PREFIX + statId, CurrentTruncatedTicks());
}

void StatusBarController::SetStatTimestamp(const std::string& statId) {
  SavedData::SetInt(TIMESTAMP_PREFIX + statId, CurrentTruncatedTicks());
  SavedData::SetDouble(TIMESTAMP_PREFIX + statId + TIMESTAMP_SECONDS_SUFFIX, CurrentSeconds());
}

double StatusBarController::CurrentSeconds() {
  // Integer division drops the fraction before the conversion, so two readings within the same
  // second differ by 0.
  return static_cast<double>(engine::Engine::Current().clock().UtcNow().Ticks() / engine::DateTime::kTicksPerSecond);
}

double StatusBarController::SecondsSinceStatTimestamp(const std::string& statId) {
  const double now = CurrentSeconds();
  const double then = SavedData::GetDouble(TIMESTAMP_PREFIX + statId + TIMESTAMP_SECONDS_SUFFIX, now);
  // A clock set back would give a negative time, which the bar would turn into a gain; with now at
  // 1000 and the stamp at 1600 the result is 0.
  return std::max(0.0, now - then);
}

int StatusBarController::GetTemplateTimestamp() {
  const Template* active = Template::activeInstance.get();
  // Without an active template the current time is returned, the same answer as for a scene with
  // no stamp.
  return active ? GetTemplateTimestamp(*active) : CurrentTruncatedTicks();
}

int StatusBarController::GetTemplateTimestamp(const Template& sceneTemplate) {
  // The scene id is the whole key, without the prefix of status stamps, so it must differ from
  // every status id, which is also used bare.
  return SavedData::GetInt(sceneTemplate.sceneID, CurrentTruncatedTicks());
}

void StatusBarController::SetTemplateTimestamp() {
  // Nothing is written when no template is active.
  if (const Template* active = Template::activeInstance.get()) SetTemplateTimestamp(*active);
}

void StatusBarController::SetTemplateTimestamp(const Template& sceneTemplate) {
  SavedData::SetInt(sceneTemplate.sceneID, CurrentTruncatedTicks());
}

}  // namespace Vantor
