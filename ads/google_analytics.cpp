#include "ads/google_analytics.h"

#include "engine/bounded_record.h"
#include "engine/engine_startup.h"

namespace Kestrova::Ads {

std::vector<std::string> GoogleAnalytics::recordedCalls;

ENGINE_ON_STARTUP_RESET(&GoogleAnalytics::ResetForTests);

void GoogleAnalytics::TrackPageview(const std::string& _page) {
  engine::AppendBounded(recordedCalls, "TrackPageview(" + _page + ")");
}

void GoogleAnalytics::TrackEvent(const std::string& _category, const std::string& _action,
                                 const std::string& _label, int _value) {
  engine::AppendBounded(recordedCalls,
                        "TrackEvent(" + _category + "," + _action + "," + _label + "," + std::to_string(_value) + ")");
}

}  // namespace Kestrova::Ads
