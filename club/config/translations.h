/*
 * Holds the club's texts as a record of optional strings, with the keys written once as rows of a
 * list macro. The list takes a macro F and applies it to each row's type, key and default, so the
 * record macro can derive what it needs for each member from one place. The settings asset keeps
 * one such record as its default texts, read and written through the FieldCodec for this type.
 * Screens ask SubscriptionLocalizationManager for a value by key string and get an optional back,
 * so a missing text can still be told from an empty one there.
 */
#pragma once

#include <optional>
#include <string>

#include "core/config/config_record.h"

namespace Kestrova::Subscription::Config {

// (type, key, default) of every text; see core/config/config_record.h. A text the document leaves
// out (or writes as null) has no value, which is not the empty text.
#define KESTROVA_SUBSCRIPTION_TRANSLATIONS_FIELDS(F)                                  \
  F(std::optional<std::string>, btn_signin_v2, std::nullopt)                          \
  F(std::optional<std::string>, btn_settings_v2, std::nullopt)                        \
  F(std::optional<std::string>, btn_signout_v2, std::nullopt)                         \
  F(std::optional<std::string>, btn_show_less_v2, std::nullopt)                       \
  F(std::optional<std::string>, btn_show_more_v2, std::nullopt)                       \
  F(std::optional<std::string>, subscription_video_url_v2, std::nullopt)              \
  F(std::optional<std::string>, privacy_policy_and_terms_v2, std::nullopt)            \
  F(std::optional<std::string>, games_upper_text, std::nullopt)                       \
  F(std::optional<std::string>, games_lower_text, std::nullopt)                       \
  F(std::optional<std::string>, upcoming_games_upper_text, std::nullopt)              \
  F(std::optional<std::string>, upcoming_games_lower_text, std::nullopt)              \
  F(std::optional<std::string>, feedback_top_header, std::nullopt)                    \
  F(std::optional<std::string>, feedback_bot_header, std::nullopt)                    \
  F(std::optional<std::string>, feedback_body, std::nullopt)                          \
  F(std::optional<std::string>, feedback_button, std::nullopt)                        \
  F(std::optional<std::string>, failed_loading_video, std::nullopt)                   \
  F(std::optional<std::string>, subscription_games_screen_download_btn, std::nullopt) \
  F(std::optional<std::string>, subscription_games_screen_prev_btn, std::nullopt)     \
  F(std::optional<std::string>, subscription_games_screen_next_btn, std::nullopt)     \
  F(std::optional<std::string>, delete_account_popup_title, std::nullopt)             \
  F(std::optional<std::string>, delete_account_popup_description, std::nullopt)       \
  F(std::optional<std::string>, delete_account_popup_btn_delete, std::nullopt)        \
  F(std::optional<std::string>, delete_account_success, std::nullopt)                 \
  F(std::optional<std::string>, delete_account_failed, std::nullopt)                  \
  F(std::optional<std::string>, user_settings_pseudo_id, std::nullopt)                \
  F(std::optional<std::string>, user_settings_title, std::nullopt)                    \
  F(std::optional<std::string>, delete_account_button_v2, std::nullopt)               \
  F(std::optional<std::string>, suggest_signin_popup_title, std::nullopt)             \
  F(std::optional<std::string>, suggest_signin_popup_description, std::nullopt)       \
  F(std::optional<std::string>, suggest_signin_popup_btn, std::nullopt)               \
  F(std::optional<std::string>, parental_gate_top_text, std::nullopt)                 \
  F(std::optional<std::string>, parental_gate_bottom_text, std::nullopt)              \
  F(std::optional<std::string>, parental_gate_info_text, std::nullopt)                \
  F(std::optional<std::string>, sign_in_title_v2, std::nullopt)                       \
  F(std::optional<std::string>, sign_in_description_v2, std::nullopt)                 \
  F(std::optional<std::string>, could_not_sign_in_warning_v2, std::nullopt)           \
  F(std::optional<std::string>, accept_privacy_policy_v2, std::nullopt)               \
  F(std::optional<std::string>, sign_in_with_provider, std::nullopt)                  \
  F(std::optional<std::string>, sign_in_with_android, std::nullopt)                   \
  F(std::optional<std::string>, sign_in_with_ios, std::nullopt)                       \
  F(std::optional<std::string>, sign_in_with_amazon, std::nullopt)                    \
  F(std::optional<std::string>, data_collected, std::nullopt)                         \
  F(std::optional<std::string>, fep_top_header, std::nullopt)                         \
  F(std::optional<std::string>, fep_bot_header, std::nullopt)                         \
  F(std::optional<std::string>, fep_body, std::nullopt)                               \
  F(std::optional<std::string>, fep_consent, std::nullopt)                            \
  F(std::optional<std::string>, fep_email_placeholder, std::nullopt)                  \
  F(std::optional<std::string>, fep_success_top_header, std::nullopt)                 \
  F(std::optional<std::string>, fep_success_bot_header, std::nullopt)                 \
  F(std::optional<std::string>, loading_panel_retry_title, std::nullopt)              \
  F(std::optional<std::string>, loading_panel_retry_description, std::nullopt)        \
  F(std::optional<std::string>, loading_panel_retry_btn, std::nullopt)                \
  F(std::optional<std::string>, loading_panel_loading, std::nullopt)

// The club's texts (plain texts, HTML colours or addresses) by key: the member name is the key.
struct Translations {
  // Since member names are the keys, renaming a row changes what data files must contain, and the
  // compiler does not check string lookups such as "delete_account_failed" in DeleteAccountPopup.
  // A new text is one more row, with a backslash on each row but the last, or the macro ends
  // early. Keep the type optional: {"fep_body": ""} gives the member an empty string, while {}
  // leaves it at std::nullopt. A Text binding keeps the designed text in both cases, and the
  // delete-account banners turn a missing text into an empty one.
  KESTROVA_CONFIG_RECORD(Translations, KESTROVA_SUBSCRIPTION_TRANSLATIONS_FIELDS)
};

}  // namespace Kestrova::Subscription::Config
