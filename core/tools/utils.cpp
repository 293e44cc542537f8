/*
 * Turns native JSON messages into records: ParseObject admits only an object, then TextField takes
 * out one named field at a time.
 */
#include "core/tools/utils.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Kestrova::Tools {

namespace {

nlohmann::json ParseObject(const std::string& json, const char* what) {
  // The last argument turns parser exceptions off, so malformed text yields a discarded value. The
  // object test rejects it just as it rejects "[1]".
  nlohmann::json data = nlohmann::json::parse(json, nullptr, false);
  if (!data.is_object()) throw std::invalid_argument(std::string(what) + " - not a JSON object");
  return data;
}

std::optional<std::string> TextField(const nlohmann::json& data, const char* field) {
  auto it = data.find(field);
  if (it == data.end() || it->is_null()) return std::nullopt;
  // Nothing is converted: a field holding the number 5 throws instead of becoming "5".
  if (!it->is_string()) throw std::invalid_argument(std::string("the field '") + field + "' holds no text");
  return it->get<std::string>();
}

}  // namespace

Utils::OvikToolsEventData Utils::ParseEventJson(const std::string& json) {
  const nlohmann::json data = ParseObject(json, "ParseEventJson");
  return OvikToolsEventData{TextField(data, "key"), TextField(data, "value")};
}

Utils::OvikToolsAsyncData Utils::ParseAsyncJson(const std::string& json) {
  const nlohmann::json data = ParseObject(json, "ParseAsyncJson");
  return OvikToolsAsyncData{TextField(data, "operation"), TextField(data, "key"), TextField(data, "value")};
}

}  // namespace Kestrova::Tools
