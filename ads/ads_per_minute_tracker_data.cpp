/*
 * Converts the tracker's record between its stored text and numbers, and adds this run's ad
 * counters on top of the loaded totals. The total fields keep the values of earlier runs; the sums
 * are made on demand and are not written back.
 */
#include "ads/ads_per_minute_tracker_data.h"

#include <charconv>
#include <vector>

#include "ads/ads_shown_counters.h"

namespace Kestrova::Ads {

namespace {

// Accepts an integer with blanks around it; empty text, trailing characters such as "12a" and
// values outside int give none.
std::optional<int> ParseInt(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  // std::from_chars refuses a leading plus, so it is removed here; "+-5" keeps its plus and fails.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.erase(0, 1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<AdsPerMinuteTrackerData> AdsPerMinuteTrackerData::FromSavedDataString(const std::string& text) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const auto bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  if (parts.size() < 5) return std::nullopt;
  int values[5];
  for (int i = 0; i < 5; ++i) {
    const auto value = ParseInt(parts[static_cast<std::size_t>(i)]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  // Just the value 1 enables the record; another integer, such as 2, loads as disabled.
  AdsPerMinuteTrackerData data(values[0] == 1);
  data.lastMinuteTracked = values[1];
  data.totalInterstitials = values[2];
  data.totalRewarded = values[3];
  data.totalPlayable = values[4];
  return data;
}

int AdsPerMinuteTrackerData::CurrentIntersitials() const {
  const auto run = AdsShownCounters::Current();
  return run.interstitials_shown + run.interstitial_videos_shown + totalInterstitials;
}

int AdsPerMinuteTrackerData::CurrentRewarded() const {
  return totalRewarded + AdsShownCounters::Current().rewarded_videos_shown;
}

int AdsPerMinuteTrackerData::CurrentPlayables() const {
  return totalPlayable + AdsShownCounters::Current().playables_shown;
}

// Saving twice does not count twice: with 5 loaded and 3 shown in this run, both saves write 8.
std::string AdsPerMinuteTrackerData::ToSavedDataString() const {
  return std::string(enabled ? "1" : "0") + "|" + std::to_string(lastMinuteTracked) + "|" +
         std::to_string(CurrentIntersitials()) + "|" + std::to_string(CurrentRewarded()) + "|" +
         std::to_string(CurrentPlayables());
}

}  // namespace Kestrova::Ads
