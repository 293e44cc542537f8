#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Kestrova::OvikAdsPackage {

// One level of the house-ad SDK's conversion model.
struct ConversionLevel {
  std::string keyword;
  std::string link;

  friend bool operator==(const ConversionLevel&, const ConversionLevel&) = default;
};

// The conversion model the house-ad SDK hands over as JSON with these field names.
struct ConversionModel {
  std::string name;
  std::string keyword;
  std::string ad_type;
  std::vector<ConversionLevel> levels;

  // None when the text is not a JSON object or a field holds a value of another kind; missing and
  // null fields stay empty.
  static std::optional<ConversionModel> FromJson(const std::string& json);
  // The record as pretty-printed JSON with the same field names.
  std::string ToString() const;

  friend bool operator==(const ConversionModel&, const ConversionModel&) = default;
};

}  // namespace Kestrova::OvikAdsPackage
