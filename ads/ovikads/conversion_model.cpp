/*
 * Parses the SDK's JSON text into a ConversionModel and writes one back out; parsing gives up on
 * the whole record at the first value of a wrong kind.
 */
#include "ads/ovikads/conversion_model.h"

#include <nlohmann/json.hpp>

#include "engine/outside_json.h"

namespace Kestrova::OvikAdsPackage {

namespace {

// False when the field is there with a value that is not text.
bool ReadText(const nlohmann::json& object, const char* field, std::string& out) {
  const auto found = object.find(field);
  // Absent and null both count as success and leave `out` untouched, so the caller's fresh string
  // stays empty.
  if (found == object.end() || found->is_null()) return true;
  if (!found->is_string()) return false;
  out = found->get<std::string>();
  return true;
}

}  // namespace

std::optional<ConversionModel> ConversionModel::FromJson(const std::string& json) {
  const auto parsed = engine::OutsideJson::Parse(json);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  ConversionModel model;
  if (!ReadText(*parsed, "name", model.name) || !ReadText(*parsed, "keyword", model.keyword) ||
      !ReadText(*parsed, "ad_type", model.ad_type))
    return std::nullopt;
  const auto levels = parsed->find("levels");
  if (levels != parsed->end() && !levels->is_null()) {
    if (!levels->is_array()) return std::nullopt;
    for (const auto& entry : *levels) {
      // One bad entry drops the whole model: levels holding a good object and then the number 5
      // give nullopt, not one level.
      if (!entry.is_object()) return std::nullopt;
      ConversionLevel level;
      if (!ReadText(entry, "keyword", level.keyword) || !ReadText(entry, "link", level.link)) return std::nullopt;
      model.levels.push_back(std::move(level));
    }
  }
  return model;
}

std::string ConversionModel::ToString() const {
  // ordered_json keeps insertion order where plain json would sort the keys, and the explicit
  // array() makes an empty list print as [] instead of null.
  nlohmann::ordered_json levels_json = nlohmann::ordered_json::array();
  for (const auto& level : levels) levels_json.push_back({{"keyword", level.keyword}, {"link", level.link}});
  nlohmann::ordered_json out{{"name", name}, {"keyword", keyword}, {"ad_type", ad_type}, {"levels", levels_json}};
  return out.dump(4);
}

}  // namespace Kestrova::OvikAdsPackage
