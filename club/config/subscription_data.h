#pragma once

#include <optional>
#include <string>
#include <vector>

#include "club/config/advert_data.h"
#include "club/config/advertising_app.h"
#include "club/config/dotted_version.h"
#include "club/config/firebase_endpoints.h"
#include "club/config/game_data.h"
#include "club/config/subscription_screen_raw_game_data.h"
#include "club/config/subscription_settings.h"
#include "club/config/translations.h"
#include "core/config/config_record.h"

namespace Kestrova::Subscription::Config {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_DATA_FIELDS(F)                  \
  F(std::string, version, {})                                 \
  F(std::vector<GameData>, games, {})                         \
  F(std::vector<Translations>, translations, {})              \
  F(std::vector<FirebaseEndpoints>, firebase_endpoints, {})   \
  F(std::vector<SubscriptionSettings>, settings, {})          \
  F(std::vector<SubscriptionScreenRawGameData>, app_list, {}) \
  F(std::vector<AdvertData>, advert, {})                      \
  F(std::vector<AdvertisingApp>, advertising_apps, {})

// The club configuration document. Null elements of its lists are left out.
struct SubscriptionData {
  KESTROVA_CONFIG_RECORD(SubscriptionData, KESTROVA_SUBSCRIPTION_DATA_FIELDS)

  // The version, or none when the text is empty; throws std::invalid_argument when it is no
  // dotted version.
  std::optional<DottedVersion> Version() const {
    if (version.empty()) return std::nullopt;
    return DottedVersion::Parse(version);
  }
  void SetVersion(const DottedVersion& value) { version = value.ToString(); }

  // The document of a text at most `max_bytes` long whose version (when it has one) is a dotted
  // version; none, with `error` saying why (never quoting the text), otherwise.
  static std::optional<SubscriptionData> FromText(const std::string& text, std::size_t max_bytes, std::string* error);
};

}  // namespace Kestrova::Subscription::Config
