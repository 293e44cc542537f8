#pragma once

#include <optional>
#include <string>

#include "ads/impression_data.h"
#include "engine/native_value.h"

namespace Kestrova::Ads {

// The mediation SDK's revenue record of one impression, read from the object its callback hands over
// (fields of the SDK's names; `revenue` may be null).
struct IronSourceImpressionData {
  std::string auctionId;
  std::string placement;
  std::string adNetwork;
  std::string instanceId;
  std::string instanceName;
  std::string adUnit;
  std::optional<double> revenue;

  static IronSourceImpressionData FromNative(const engine::NativeObjectRef& record);
  // The record as the SDK prints it: "{auctionId='…', adUnit='…', …, revenue=…}".
  std::string ToString() const;
};

class ImpressionDataExtensions {
 public:
  // Fills `_data` from the SDK's record (no revenue: 0) and returns it.
  static ImpressionData& Init(ImpressionData& _data, const IronSourceImpressionData& _record);
};

}  // namespace Kestrova::Ads
