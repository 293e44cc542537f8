#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/config_record.h"

namespace Kestrova::Subscription::Config {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_ADVERT_DATA_FIELDS(F) \
  F(std::string, image, {})                         \
  F(std::string, type, {})                          \
  F(std::string, hor_a, {})                         \
  F(std::string, ver_a, {})                         \
  F(std::string, panel_pos, {})                     \
  F(float, offset_x, 0)                             \
  F(float, offset_y, 0)

// An advert of the configuration; read, used by nothing.
struct AdvertData {
  KESTROVA_CONFIG_RECORD(AdvertData, KESTROVA_SUBSCRIPTION_ADVERT_DATA_FIELDS)
};

}  // namespace Kestrova::Subscription::Config
