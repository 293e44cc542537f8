#pragma once

#include <cstdint>
#include <string>

namespace Vantor {

class Template;

// The store of status values (0 to 1, kept as text under the status id in the saved data) and of the
// timestamps of status bars and templates. Timestamps are the current tick count (100 ns units, UTC)
// cut to its low 32 bits, so they wrap every 429.4967296 s. Static; main thread.
class StatusBarController {
 public:
  static constexpr float DEFAULT_STAT_VALUE = 0.5f;
  static constexpr const char* HISTORY_INFIX = "_history_";
  static constexpr const char* TIMESTAMP_PREFIX = "last_active_";
  // Beside "last_active_" + statId: the same moment in whole UTC seconds, a time base that does not
  // wrap, for the bar's catch-up over the time away.
  static constexpr const char* TIMESTAMP_SECONDS_SUFFIX = "_seconds";

  // The stored value; 0.5 when the key is missing, 0 when its text does not parse.
  static float GetStatValue(const std::string& statId);
  // Stores the value's text (7 significant digits in the device's culture) and an empty history
  // entry under statId + "_history_" + that text.
  static void SetStatValue(const std::string& statId, float value);
  // SetStatValue only while the status has no stored value.
  static void SetInitialStatusValue(const std::string& statId, float initialValue);

  // "last_active_" + statId; the read defaults to the current truncated tick count.
  static int GetStatTimestamp(const std::string& statId);
  // Writes "last_active_" + statId and its seconds companion.
  static void SetStatTimestamp(const std::string& statId);
  // The seconds since the stamp SetStatTimestamp last wrote for the status (0 without one, and for a
  // stamp in the future).
  static double SecondsSinceStatTimestamp(const std::string& statId);

  // The int under the template's `sceneID`; the read defaults to the current truncated tick count.
  // The forms without argument use the active template; without one the read gives the current
  // truncated tick count and the write does nothing.
  static int GetTemplateTimestamp();
  static int GetTemplateTimestamp(const Template& sceneTemplate);
  static void SetTemplateTimestamp();
  static void SetTemplateTimestamp(const Template& sceneTemplate);

  // The current tick count cut to its low 32 bits, as the stores keep it.
  static int CurrentTruncatedTicks();
  // The current time in whole UTC seconds since 1 January of year 1.
  static double CurrentSeconds();
  static int TruncateTicks(std::int64_t ticks) { return static_cast<int>(static_cast<std::uint32_t>(ticks)); }
  // The text a value is stored as.
  static std::string ValueText(float value);
};

}  // namespace Vantor
