/*
 * Decides from the loaded configuration whether analytics may be sent, and records the legacy
 * tracking calls as text in a bounded list.
 */
#include "ads/google_analytics.h"

#include <algorithm>
#include <cctype>

#include "core/app_config.h"
#include "engine/bounded_record.h"
#include "engine/engine_startup.h"

namespace Kestrova::Ads {

std::vector<std::string> GoogleAnalytics::recordedCalls;

ENGINE_ON_STARTUP_RESET(&GoogleAnalytics::ResetForTests);

namespace {
std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
}  // namespace

bool GoogleAnalytics::CanSendEvent() {
  const auto& settings = AppConfig::settings;
  if (!settings || settings->ga_disabled || settings->ga_disabled_countries.empty()) return false;
  const std::string country = Lower(AppConfig::info ? AppConfig::info->country : std::string());
  const std::string list = Lower(settings->ga_disabled_countries);
  // Entries are compared whole: "DE;fr" with country "FR" fails on "de", then matches "fr" and
  // returns false. For the last entry substr cuts the oversized length to the rest. An empty
  // entry, as after the semicolon in "de;", matches a missing country.
  std::size_t start = 0;
  while (true) {
    const std::size_t end = list.find(';', start);
    if (list.substr(start, end - start) == country) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

void GoogleAnalytics::TrackPageview(const std::string& _page) {
  engine::AppendBounded(recordedCalls, "TrackPageview(" + _page + ")");
}

void GoogleAnalytics::TrackEvent(const std::string& _category, const std::string& _action,
                                 const std::string& _label, int _value) {
  engine::AppendBounded(recordedCalls,
                        "TrackEvent(" + _category + "," + _action + "," + _label + "," + std::to_string(_value) + ")");
}

}  // namespace Kestrova::Ads
