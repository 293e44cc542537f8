#pragma once

#include <string>
#include <vector>

#include "core/config/config_record.h"
#include "core/config/app_config_ab_test.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_AB_TESTS_FIELDS(F) \
  F(std::string, enabled_countries, {}) \
  F(std::vector<AppConfigABTest>, tests, {})

// The A/B tests of the configuration, in the order their shares add up.
struct AppConfigABTests {
  KESTROVA_CONFIG_RECORD(AppConfigABTests, KESTROVA_APP_CONFIG_AB_TESTS_FIELDS)
};

}  // namespace Kestrova
