#pragma once

namespace Kestrova::Ads {

// The screen offset of the panel ad.
struct AdOffset {
  int x = 0;
  int y = 0;

  static AdOffset GetDefault() { return {}; }
  friend bool operator==(const AdOffset&, const AdOffset&) = default;
};

}  // namespace Kestrova::Ads
