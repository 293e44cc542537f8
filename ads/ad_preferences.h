#pragma once

namespace Kestrova::Ads {

// What the orchestrator asks of every load: the banner's size and place.
class AdPreferences {
 public:
  enum class BannerSize { SMALL = 0, LARGE = 1, SMART = 2 };
  enum class BannerPosition { TOP = 0, BOTTOM = 1 };

  BannerSize banner_size = BannerSize::SMALL;
  BannerPosition banner_position = BannerPosition::TOP;
};

}  // namespace Kestrova::Ads
