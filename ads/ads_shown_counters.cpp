#include "ads/ads_shown_counters.h"

namespace Kestrova::Ads {

// The orchestrator's start-up side keeps the counters; until it is part of the build no ad is shown,
// so every counter reads 0.
AdsShownCounters AdsShownCounters::Current() { return {}; }

}  // namespace Kestrova::Ads
