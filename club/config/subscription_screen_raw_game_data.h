#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/config/config_record.h"

namespace Kestrova::Subscription::Config {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_SCREEN_RAW_GAME_DATA_FIELDS(F) \
  F(std::string, popup_title, {})                            \
  F(std::string, popup_subtitle, {})                         \
  F(std::string, card_title, {})                             \
  F(std::string, card_subtitle, {})                          \
  F(std::string, description, {})                            \
  F(std::string, store_url, {})                              \
  F(bool, display_new_notification, false)                   \
  F(bool, coming_soon, false)                                \
  F(std::string, card_color_light, {})                       \
  F(std::string, card_color_dark, {})                        \
  F(std::string, popup_color, {})                            \
  F(std::string, card_icon_url, {})                          \
  F(std::string, main_image_url, {})                         \
  F(std::string, video_url, {})                              \
  F(std::string, thumbnail_url, {})                          \
  F(std::string, promo_image_url, {})                        \
  F(std::string, special_image_url, {})                      \
  F(std::string, special_description, {})

// One game of the club's catalogue as the configuration gives it.
struct SubscriptionScreenRawGameData {
  KESTROVA_CONFIG_RECORD(SubscriptionScreenRawGameData, KESTROVA_SUBSCRIPTION_SCREEN_RAW_GAME_DATA_FIELDS)

  // One line per member, "name: value", the bools as True or False.
  std::string ToString() const;
};

}  // namespace Kestrova::Subscription::Config
