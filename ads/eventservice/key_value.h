#pragma once

#include <string>

#include "core/config/config_record.h"

namespace Kestrova::OvikPulsePackage {

// One free parameter of an event rule: its name `k` and its value `v`.
#define KESTROVA_OVIK_PULSE_KEY_VALUE_FIELDS(F) \
  F(std::string, k, {})                         \
  F(std::string, v, {})

struct KeyValue {
  KESTROVA_CONFIG_RECORD(KeyValue, KESTROVA_OVIK_PULSE_KEY_VALUE_FIELDS)
};

}  // namespace Kestrova::OvikPulsePackage
