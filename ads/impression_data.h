#pragma once

#include <string>

namespace Kestrova::Ads {

// The revenue record of one impression, filled by a connector from its network's report.
struct ImpressionData {
  std::string impression_id;
  std::string ad_placement;
  std::string ad_platform;
  std::string ad_source;
  std::string ad_unit_id;
  std::string ad_unit_name;
  std::string ad_format;
  std::string currency;
  double value = 0;
};

}  // namespace Kestrova::Ads
