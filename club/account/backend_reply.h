#pragma once

#include <optional>
#include <string>

#include "core/config/config_reader.h"
#include "engine/outside_json.h"

namespace Kestrova::Subscription::Account {

// Reads a back-end reply into its record: a member the reply lacks keeps its default, members the
// record does not declare are ignored. A body that is no JSON object is no reply.
template <ConfigRecord T>
std::optional<T> ReadBackendReply(const std::string& body) {
  const auto json = engine::OutsideJson::Parse(body);
  if (!json || !json->is_object()) return std::nullopt;
  T record;
  ConfigReader().ReadRecord(*json, record);
  return record;
}

}  // namespace Kestrova::Subscription::Account
