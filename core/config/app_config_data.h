#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/app_config_ad_network.h"
#include "core/config/app_config_info.h"
#include "core/config/app_config_location.h"
#include "core/config/app_config_settings.h"
#include "core/config/config_record.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_DATA_FIELDS(F)        \
  F(AppConfigInfo, info, {})                      \
  F(std::vector<AppConfigLocation>, ads, {})      \
  F(AppConfigSettings, settings, {})              \
  F(std::vector<AppConfigAdNetwork>, ad_networks, {})

// A text that is no JSON document with an object at its root.
class AppConfigParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole remote configuration document.
struct AppConfigData {
  KESTROVA_CONFIG_RECORD(AppConfigData, KESTROVA_APP_CONFIG_DATA_FIELDS)

  // Reads a document (see ConfigReader for missing, unknown and wrong-typed keys; the lines about
  // wrong-typed values go to `problems`). Throws AppConfigParseError when the text does not parse
  // or its root is no object; the message never quotes the text.
  static AppConfigData Parse(std::string_view text, std::vector<std::string>* problems = nullptr);
};

}  // namespace Kestrova
