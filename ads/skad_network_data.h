#pragma once

#include <string>
#include <vector>

namespace Kestrova::Ads {

// The ad networks of each mediation platform with their attribution ids: plain records for the
// game's use (nothing here reads them).
struct AdNetwork {
  std::string name;
  std::vector<std::string> skadnetworks_ids;
};

struct Mediation {
  std::vector<AdNetwork> ad_networks;
};

struct Skadnetworks {
  Mediation ironsource_mediation;
  Mediation admob_mediation;
  Mediation motra_mediation;
};

struct SkadNetworkData {
  Skadnetworks skadnetworks;
};

}  // namespace Kestrova::Ads
