/*
 * Builds the configuration from text through ordered checks: size, JSON syntax, an object at the
 * root, and the version's form. The first that fails fills `error` and returns none.
 */
#include "club/config/subscription_data.h"

#include <stdexcept>

#include "core/config/config_reader.h"
#include "engine/outside_json.h"

namespace Kestrova::Subscription::Config {

std::optional<SubscriptionData> SubscriptionData::FromText(const std::string& text, std::size_t max_bytes,
                                                           std::string* error) {
  if (text.size() > max_bytes) {
    *error = "longer than " + std::to_string(max_bytes) + " bytes";
    return std::nullopt;
  }
  engine::OutsideJson::Error json_error;
  const auto json = engine::OutsideJson::Parse(text, &json_error);
  if (!json) {
    *error = json_error.Text();
    return std::nullopt;
  }
  if (!json->is_object()) {
    *error = "the document is no JSON object";
    return std::nullopt;
  }
  SubscriptionData data;
  ConfigReader().ReadRecord(*json, data);
  try {
    // Called just for its exception; the result is dropped. Code that later asks a returned
    // document for its version therefore needs no catch.
    data.Version();
  } catch (const std::invalid_argument& e) {
    *error = e.what();
    return std::nullopt;
  }
  return data;
}

}  // namespace Kestrova::Subscription::Config
