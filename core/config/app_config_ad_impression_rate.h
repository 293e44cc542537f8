#pragma once

#include <string>

#include "core/config/config_record.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_AD_IMPRESSION_RATE_FIELDS(F) \
  F(std::string, country, {}) \
  F(double, interstitial, 0.0) \
  F(double, interstitial_video, 0.0) \
  F(double, static_, 0.0) \
  F(double, video, 0.0) \
  F(double, banner, 0.0) \
  F(double, more_apps, 0.0) \
  F(double, panel, 0.0) \
  F(double, playable, 0.0)

// Impression rates per ad type for a group of countries ("all" or codes joined by ";").
struct AppConfigAdImpressionRate {
  KESTROVA_CONFIG_RECORD(AppConfigAdImpressionRate, KESTROVA_APP_CONFIG_AD_IMPRESSION_RATE_FIELDS)
};

}  // namespace Kestrova
