#pragma once

namespace Kestrova::Ads {

// The face of ad-network attribution of another platform; on this one it does nothing.
class AdNetworksAttribution {
 public:
  static void Register() {}
  static void UpdateConversionValue(int _conversion_value) {}
};

}  // namespace Kestrova::Ads
