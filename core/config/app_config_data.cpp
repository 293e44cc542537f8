#include "core/config/app_config_data.h"

#include <nlohmann/json.hpp>

#include "core/config/config_reader.h"

namespace Kestrova {

AppConfigData AppConfigData::Parse(std::string_view text, std::vector<std::string>* problems) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The library's message quotes the last token read; keep only the position.
    throw AppConfigParseError("not a JSON document (syntax error at byte " + std::to_string(e.byte) + ")");
  }
  if (!document.is_object()) {
    throw AppConfigParseError(std::string("the document's root is ") + document.type_name() + ", not an object");
  }
  AppConfigData data;
  ConfigReader(problems).ReadRecord(document, data);
  return data;
}

}  // namespace Kestrova
