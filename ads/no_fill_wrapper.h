#pragma once

#include <memory>

#include "ads/ad_service.h"

namespace Kestrova::Ads {

// The fill-less placeholder: one always-ready unit per configured location whose first ad is a video
// or an interstitial, tried last, which notes the missed chance (at most ten times a session, more
// than ten seconds apart) and declines.
class NoFillWrapper : public AdService {
 public:
  static constexpr float EVENT_TIMEOUT = 10.0f;
  static constexpr float MAX_EVENTS_PER_SESSION = 10.0f;

  NoFillWrapper();

  bool ShowAd(const std::shared_ptr<AdData>& _ad) override;

  float nextEventAvailableAt = 0;
  float eventsPerSession = 0;
};

}  // namespace Kestrova::Ads
