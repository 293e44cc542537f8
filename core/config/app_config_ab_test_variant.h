#pragma once

#include <string>

#include "core/config/config_record.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_AB_TEST_VARIANT_FIELDS(F) \
  F(int, variant_id, 0) \
  F(std::string, parameters, {})

// One variant of an A/B test.
struct AppConfigABTestVariant {
  KESTROVA_CONFIG_RECORD(AppConfigABTestVariant, KESTROVA_APP_CONFIG_AB_TEST_VARIANT_FIELDS)
};

}  // namespace Kestrova
