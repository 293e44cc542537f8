#pragma once

#include <optional>
#include <string>

namespace Kestrova::Ads {

// The campaign fields of the install referrer that the native tools library reports, kept in the
// saved data once read. Main thread.
class InstallRefererData {
 public:
  static constexpr const char* NAME_KEY = "utm_campaign";
  static constexpr const char* MEDIUM_KEY = "utm_medium";
  static constexpr const char* SOURCE_KEY = "utm_source";
  static constexpr const char* SAVED_DATA_KEY = "install_referrer_json";

  // An empty record (every field absent).
  InstallRefererData() = default;
  // Reads the referrer text and stores the record under SAVED_DATA_KEY. No text gives an empty
  // record that is not stored. A text in which some "&"-part has no "=" (the empty text included)
  // or a key occurs twice throws std::invalid_argument; nothing is stored then.
  explicit InstallRefererData(const std::optional<std::string>& _referrerData);

  // The record of a referrer text without storing it; none when the text does not parse.
  static std::optional<InstallRefererData> Parse(const std::string& _referrerData);

  // The stored record; false (and none) when nothing is stored or the stored text is no record.
  static bool TryGetFromSavedData(std::optional<InstallRefererData>& _result);

  // The record as stored: {"name", "medium", "source"} in this order, absent fields as "".
  std::string ToJson() const;
  // "Name: '<name>', medium: '<medium>', source: '<source>'".
  std::string ToString() const;

  std::optional<std::string> name;
  std::optional<std::string> medium;
  std::optional<std::string> source;
};

}  // namespace Kestrova::Ads
