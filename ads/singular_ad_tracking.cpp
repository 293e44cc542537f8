/*
 * Passes ad impressions from the analytics helper on to the attribution SDK by two routes. Counts
 * go through SingularWrapper, which drops them until it is initialized, while revenue goes
 * straight to the native class and depends only on that class being found.
 */
#include "ads/singular_ad_tracking.h"

#include <exception>
#include <memory>
#include <vector>

#include "ads/analytics_helper.h"
#include "ads/singular_wrapper.h"
#include "engine/culture_info.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/number_formatter.h"

namespace Kestrova::Ads {

void SingularAdTracking::Init() {
  // One shared object joins both lists, so it lives as long as either list holds it. A second call
  // would add a second tracker and double the events.
  auto tracker = std::make_shared<SingularAdTracking>();
  AnalyticsHelper::onTrackAdDayImpressionEvents.push_back(tracker);
  AnalyticsHelper::onTrackAdImpressionEvents.push_back(tracker);
}

void SingularAdTracking::TrackAdImpressionEvent(const std::string& ad_network_title, const std::string& ad_type,
                                                const std::string& ad_impression_count, const std::string& keyword,
                                                const ImpressionData* impression_data) {
  SingularWrapper::TrackAdImpressionEvent(ad_network_title, ad_type, ad_impression_count);
  // Without impression data there is no revenue to report, so only the count event has been sent.
  if (!impression_data) return;
  // The revenue record: platform, currency and revenue, then only the fields that have a text.
  std::vector<std::string> record{
      "ad_platform",
      impression_data->ad_platform,
      "currency",
      impression_data->currency,
      "revenue",
      engine::NumberFormatter::RoundTrip(impression_data->value, engine::CultureInfo::InvariantCulture())};
  // Names and values alternate in the record: 6 entries with no optional field, 18 with all six.
  // The table holds pointers into impression_data, so nothing is copied until a field is kept.
  const std::pair<const char*, const std::string*> optional_fields[] = {
      {"ad_unit_id", &impression_data->ad_unit_id},          {"ad_unit_name", &impression_data->ad_unit_name},
      {"impression_id", &impression_data->impression_id},    {"network_name", &impression_data->ad_source},
      {"ad_placement_name", &impression_data->ad_placement}, {"ad_type", &impression_data->ad_format}};
  for (const auto& [name, value] : optional_fields) {
    // An empty value is left out together with its name, which keeps the pairs aligned.
    if (value->empty()) continue;
    record.push_back(name);
    record.push_back(*value);
  }
  try {
    auto& bridge = engine::GetNativeBridge();
    if (bridge.FindClass(SingularWrapper::kSdkClass))
      bridge.CallStatic(SingularWrapper::kSdkClass, "adRevenue", record);
  } catch (const std::exception& e) {
    engine::GetLog().Error(std::string("SingularAdTracking: adRevenue failed: ") + e.what());
  }
}

void SingularAdTracking::TrackAdDayImpressionEvents(int days_since_install, const std::string& ad_network_title,
                                                    const std::string& ad_type,
                                                    const std::string& ad_impression_count) {
  // The network and the ad type are not passed on; the first-day events depend on the count alone.
  SingularWrapper::TrackAdFirst24hImpressions(days_since_install, ad_impression_count);
}

}  // namespace Kestrova::Ads
