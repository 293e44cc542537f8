#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/config_record.h"
#include "core/config/app_config_ab_test_variant.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_AB_TEST_FIELDS(F) \
  F(int, test_id, 0)                          \
  F(double, percentage, 0.0)                  \
  F(std::string, enabled_countries, {})       \
  F(std::optional<std::vector<AppConfigABTestVariant>>, variants, {})

// One A/B test: its share of new players, its countries and its variants (each equally likely;
// none when the document has no variant list).
struct AppConfigABTest {
  KESTROVA_CONFIG_RECORD(AppConfigABTest, KESTROVA_APP_CONFIG_AB_TEST_FIELDS)
};

}  // namespace Kestrova
