#pragma once

#include <string>

#include "core/config/config_record.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_INFO_FIELDS(F) \
  F(std::string, bundle_id, {}) \
  F(std::string, title, {}) \
  F(std::string, updated, {}) \
  F(std::string, updated_readable, {}) \
  F(std::string, production_app_id, {}) \
  F(std::string, app_id, {}) \
  F(std::string, app_version, {}) \
  F(std::string, platform, {}) \
  F(std::string, country, {})

// The identity of the application as the configuration service knows it.
struct AppConfigInfo {
  KESTROVA_CONFIG_RECORD(AppConfigInfo, KESTROVA_APP_CONFIG_INFO_FIELDS)
};

}  // namespace Kestrova
