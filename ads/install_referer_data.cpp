/*
 * Turns a percent-encoded install referrer into three optional campaign fields and keeps them as
 * JSON. The constructor and Parse share Read, which unescapes the text, splits it into pairs and
 * picks three keys; the constructor stores the result and lets a parse error out, while Parse
 * turns the error into none.
 */
#include "ads/install_referer_data.h"

#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/saved_data.h"
#include "engine/percent_encoding.h"

namespace Kestrova::Ads {

namespace {

// The pairs of an unescaped referrer text; throws for a part without "=" or a repeated key.
std::map<std::string, std::string> SplitPairs(const std::string& text) {
  // For example "utm_source=a=b&utm_medium=c" gives utm_source "a" and utm_medium "c": a value
  // ends at a second "=" and the rest of that part is dropped.
  std::map<std::string, std::string> pairs;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('&', start);
    const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::size_t equals = part.find('=');
    // A trailing "&" leaves an empty last part, which ends here too.
    if (equals == std::string::npos)
      throw std::invalid_argument("InstallRefererData - a referrer part without '=': '" + part + "'");
    const std::string key = part.substr(0, equals);
    const std::size_t next = part.find('=', equals + 1);
    const std::string value =
        part.substr(equals + 1, next == std::string::npos ? std::string::npos : next - equals - 1);
    if (!pairs.emplace(key, value).second)
      throw std::invalid_argument("InstallRefererData - the referrer key '" + key + "' occurs twice");
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return pairs;
}

std::optional<std::string> ValueOf(const std::map<std::string, std::string>& pairs, const char* key) {
  auto it = pairs.find(key);
  if (it == pairs.end()) return std::nullopt;
  return it->second;
}

InstallRefererData Read(const std::string& referrer) {
  // Unescaped before the split, so a text encoded as a whole, with %3D and %26 for its separators,
  // still falls into pairs.
  const auto pairs = SplitPairs(engine::PercentEncoding::UnescapeDataString(referrer));
  InstallRefererData record;
  record.name = ValueOf(pairs, InstallRefererData::NAME_KEY);
  record.medium = ValueOf(pairs, InstallRefererData::MEDIUM_KEY);
  record.source = ValueOf(pairs, InstallRefererData::SOURCE_KEY);
  return record;
}

}  // namespace

InstallRefererData::InstallRefererData(const std::optional<std::string>& _referrerData) {
  if (!_referrerData) return;
  *this = Read(*_referrerData);
  SavedData::SetJSON(SAVED_DATA_KEY, ToJson());
}

std::optional<InstallRefererData> InstallRefererData::Parse(const std::string& _referrerData) {
  try {
    return Read(_referrerData);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

bool InstallRefererData::TryGetFromSavedData(std::optional<InstallRefererData>& _result) {
  _result.reset();
  if (!SavedData::HasKey(SAVED_DATA_KEY)) return false;
  const auto text = SavedData::GetJSON(SAVED_DATA_KEY, std::nullopt);
  if (!text) return false;
  // The false argument turns parse exceptions off: malformed text gives a discarded value, which
  // is no object and so fails the next test.
  const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
  if (!data.is_object()) return false;
  auto field = [&data](const char* key) -> std::optional<std::string> {
    auto it = data.find(key);
    // A missing or non-string field reads as an empty string, not as absent. ToJson writes absent
    // fields the same way, so a stored record no longer tells the two apart.
    if (it == data.end() || !it->is_string()) return std::string();
    return it->get<std::string>();
  };
  InstallRefererData record;
  record.name = field("name");
  record.medium = field("medium");
  record.source = field("source");
  _result = std::move(record);
  return true;
}

std::string InstallRefererData::ToJson() const {
  nlohmann::ordered_json data;
  data["name"] = name.value_or("");
  data["medium"] = medium.value_or("");
  data["source"] = source.value_or("");
  return data.dump();
}

std::string InstallRefererData::ToString() const {
  return "Name: '" + name.value_or("") + "', medium: '" + medium.value_or("") + "', source: '" +
         source.value_or("") + "'";
}

}  // namespace Kestrova::Ads
