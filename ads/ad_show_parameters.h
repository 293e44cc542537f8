#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace Kestrova::Ads {

// Extra parameters of an ad request. The in-game ad unit, when given and live, takes the ad on its own
// surface instead of a full-screen show.
class AdShowParameters {
 public:
  engine::Handle<engine::Component> in_game_ad_unit;
};

}  // namespace Kestrova::Ads
