/*
 * Takes a shown ad from the caller to the registered listeners. TrackAdImpressions filters the
 * event, reads the stored count and runs two fan-outs, first by impression and then by days since
 * the first launch. Both go through their static listener list and call each listener inside
 * Guarded, so that one which throws does not stop the rest. The count itself is raised separately,
 * by IncreaseAdImpressionCounter.
 */
#include "ads/analytics_helper.h"

#include <cmath>
#include <exception>

#include "ads/ad_location.h"
#include "core/saved_data.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/percent_encoding.h"
#include "engine/uri.h"

namespace Kestrova::Ads {

std::vector<std::shared_ptr<IOnTrackAdImpressionEvent>> AnalyticsHelper::onTrackAdImpressionEvents;
std::vector<std::shared_ptr<IOnTrackAdDayImpressionEvents>> AnalyticsHelper::onTrackAdDayImpressionEvents;

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Runs one listener's call; a failure is logged and goes no further.
template <class Call>
void Guarded(const char* what, Call call) {
  // The first handler can log the exception's text; the second catches thrown values that do not
  // derive from std::exception.
  try {
    call();
  } catch (const std::exception& e) {
    engine::GetLog().Error(std::string("AnalyticsHelper.") + what + ": a listener failed: " + e.what());
  } catch (...) {
    engine::GetLog().Error(std::string("AnalyticsHelper.") + what + ": a listener failed");
  }
}

}  // namespace

// A missing key counts as 0. TrackAdImpressions just reads this number, so a show is included in
// the count it reports only when this has run before it.
void AnalyticsHelper::IncreaseAdImpressionCounter() {
  SavedData::SetInt(TOTAL_ADS_SHOWED_SAVE_KEY, SavedData::GetInt(TOTAL_ADS_SHOWED_SAVE_KEY, 0) + 1);
}

void AnalyticsHelper::TrackAdImpressions(const std::string& _ad_network_title, const std::string& _ad_event_type,
                                         const AdLocation* _ad_location, const std::string& _ad_type,
                                         const ImpressionData* _impression_data, Trackers _trackers) {
  if (_ad_type == AdData::TYPE_PANEL || _ad_event_type.empty()) return;
  if (_ad_event_type != "show") return;
  // The keyword is dereferenced below, so both pointers must be set. Panels and other event types
  // have already left without a warning.
  if (!_ad_location || !_ad_location->keyword) {
    engine::GetLog().Warning("AnalyticsHelper.TrackAdImpressions: a show without its location, not tracked");
    return;
  }
  // Read once, so that both fan-outs report the same number.
  const std::string count = std::to_string(SavedData::GetInt(TOTAL_ADS_SHOWED_SAVE_KEY, 0));
  TrackAdImpressionEvent(_ad_network_title, _ad_type, count, _ad_location->keyword->keyword, _trackers,
                         _impression_data);
  TrackAdDayImpressionEvents(_ad_network_title, _ad_type, count, _trackers);
}

void AnalyticsHelper::TrackAdImpressionEvent(const std::string& _ad_network_title, const std::string& _ad_type,
                                             const std::string& _ad_impression_count, const std::string& _keyword,
                                             Trackers _trackers, const ImpressionData* _impression_data) {
  const auto listeners = onTrackAdImpressionEvents;  // a listener may register another
  for (const auto& listener : listeners) {
    if (!listener) continue;
    Guarded("TrackAdImpressionEvent", [&] {
      // Leaves the lambda, not the loop. A listener whose tracker is none passes every mask,
      // because no flag is required of it.
      if (!HasTracker(_trackers, listener->GetTracker())) return;
      listener->TrackAdImpressionEvent(_ad_network_title, _ad_type, _ad_impression_count, _keyword, _impression_data);
    });
  }
}

void AnalyticsHelper::TrackAdDayImpressionEvents(const std::string& _ad_network_title, const std::string& _ad_type,
                                                 const std::string& _ad_impression_count, Trackers _trackers) {
  const double first_launch = SavedData::first_launch_timestamp;
  // Written as a negation so that an undefined timestamp is refused along with zero and negative
  // ones.
  if (!(first_launch > 0)) return;
  const double now = engine::Engine::Current().clock().UtcNow().ToUnixSeconds();
  const double quotient = (now - first_launch) / kSecondsPerDay;
  // An infinite (or undefined) quotient counts as before the first launch.
  if (!std::isfinite(quotient) || quotient < 0) return;
  // Whole elapsed days, not calendar days: 86399 seconds after the first launch is still day 0,
  // and 90000 seconds is day 1.
  const int days = static_cast<int>(std::trunc(quotient));
  // The copy keeps the loop valid if a listener changes the registered list during its call.
  const auto listeners = onTrackAdDayImpressionEvents;
  for (const auto& listener : listeners) {
    if (!listener) continue;
    Guarded("TrackAdDayImpressionEvents", [&] {
      if (!HasTracker(_trackers, listener->GetTracker())) return;
      listener->TrackAdDayImpressionEvents(days, _ad_network_title, _ad_type, _ad_impression_count);
    });
  }
}

bool AnalyticsHelper::AppendAdSourceParameterToURL(std::string& _url, const ImpressionData* _impression_data) {
  if (!_impression_data || _url.empty()) return true;
  const auto uri = engine::Uri::TryParse(_url);
  if (!uri) return false;
  // Escaping keeps characters such as "&" in the source name from starting another parameter.
  const std::string source = _impression_data->ad_source.empty()
                                 ? std::string("unknown")
                                 : engine::PercentEncoding::EscapeDataString(_impression_data->ad_source);
  // The query part decides: none starts one, a bare "?" is followed directly, else one more pair.
  const std::string& query = uri->Query();
  // The query text includes its question mark: "?a=1" is followed by "&ad_source=unknown" when the
  // source is empty.
  const char* separator = query.empty() ? "?" : (query == "?" ? "" : "&");
  _url += separator;
  _url += "ad_source=" + source;
  return true;
}

void AnalyticsHelper::ResetForTests() {
  onTrackAdImpressionEvents.clear();
  onTrackAdDayImpressionEvents.clear();
}

ENGINE_ON_STARTUP_RESET(&AnalyticsHelper::ResetForTests);

}  // namespace Kestrova::Ads
