#include "core/config/app_config_data.h"

#include <nlohmann/json.hpp>

#include "core/config/config_reader.h"
#include "engine/outside_json.h"

namespace Kestrova {

AppConfigData AppConfigData::Parse(std::string_view text, std::vector<std::string>* problems) {
  // The library's messages quote the text read; only the kind of fault and its position are kept.
  engine::OutsideJson::Error error;
  auto parsed = engine::OutsideJson::Parse(text, &error);
  if (!parsed) throw AppConfigParseError("not a JSON document (" + error.Text() + ")");
  const nlohmann::json& document = *parsed;
  if (!document.is_object()) {
    throw AppConfigParseError(std::string("the document's root is ") + document.type_name() + ", not an object");
  }
  AppConfigData data;
  ConfigReader(problems).ReadRecord(document, data);
  return data;
}

}  // namespace Kestrova
