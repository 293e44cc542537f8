/*
 * Declares the flat settings record of the configuration document as one field list, which the
 * record macro turns into members, a visitor and a comparison. The JSON reader walks that visitor
 * and looks up each key by its member name, so renaming an entry also changes the key that is read
 * and written. Nearly all entries default to zero, false or empty, which leaves a switch off when
 * the document does not mention it; ga_track_amount (1.0), ad_reward_time (10) and
 * unscaled_delta_time_cap (5) start at other values. Three entries nest further records: the ad
 * priorities, the A/B tests and the impression rates per network.
 */
#pragma once

#include <string>
#include <vector>

#include "core/config/config_record.h"
#include "core/config/app_config_ab_tests.h"
#include "core/config/app_config_ad_priorities.h"
#include "core/config/app_config_settings_ad_impression_rate_by_network.h"

namespace Kestrova {

// (type, key, default) of every field; see config_record.h.
#define KESTROVA_APP_CONFIG_SETTINGS_FIELDS(F) \
  F(std::vector<AppConfigAdPriorities>, ad_priorities, {}) \
  F(AppConfigABTests, ab_tests, {}) \
  F(std::vector<AppConfigSettingsAdImpressionRateByNetwork>, ad_rates_by_ad_network, {}) \
  F(std::string, adjust_app_token, {}) \
  F(bool, ovik_ads_debug_enabled, false) \
  F(int, ovik_ads_cache_idle_timeout, 0) \
  F(int, ovik_ads_cache_failed_timeout, 0) \
  F(int, ovik_ads_cache_handle_timeout, 0) \
  F(int, ovik_ads_connection_speed_limit, 0) \
  F(int, ovik_ads_connection_timeout, 0) \
  F(std::string, ovik_ads_speed_test_packet_url, {}) \
  F(int, ovik_ads_speed_test_packet_size, 0) \
  F(std::string, ovik_ads_vast_url, {}) \
  F(int, ovik_ads_cache_static_limit, 0) \
  F(int, ovik_ads_cache_video_limit, 0) \
  F(int, ovik_ads_cache_panel_limit, 0) \
  F(bool, ovik_ads_auto_cache_static_enabled, false) \
  F(bool, ovik_ads_auto_cache_video_enabled, false) \
  F(bool, ovik_ads_auto_cache_panel_enabled, false) \
  F(std::string, ovik_ads_install_tracking_url, {}) \
  F(bool, ovik_ads_closable_video_enabled, false) \
  F(int, ovik_ads_video_interstitial_duration, 0) \
  F(bool, ovik_ads_capping_campaign_capping_enabled, false) \
  F(bool, ovik_ads_capping_creative_capping_enabled, false) \
  F(bool, ovik_ads_capping_game_capping_enabled, false) \
  F(bool, ovik_ads_campaigns_in_a_row_capping_enabled, false) \
  F(bool, ovik_ads_capping_creative_in_a_row_capping_enabled, false) \
  F(bool, ovik_ads_capping_game_in_a_row_capping_enabled, false) \
  F(bool, ovik_ads_capping_max_campaigns_per_session_capping_enabled, false) \
  F(bool, ovik_ads_capping_max_creatives_per_session_capping_enabled, false) \
  F(bool, ovik_ads_capping_max_game_per_session_capping_enabled, false) \
  F(bool, ovik_ads_capping_campaigns_capped_by_ad_type, false) \
  F(bool, ovik_ads_capping_creatives_capped_by_ad_type, false) \
  F(bool, ovik_ads_capping_games_by_ad_type, false) \
  F(int, ovik_ads_capping_limit_campaigns_in_a_row, 0) \
  F(int, ovik_ads_capping_limit_creatives_in_a_row, 0) \
  F(int, ovik_ads_capping_limit_games_in_row, 0) \
  F(int, ovik_ads_capping_by_campaign_limit, 0) \
  F(int, ovik_ads_capping_by_creative_limit, 0) \
  F(int, ovik_ads_capping_by_game_limit, 0) \
  F(std::string, ovik_ads_shared_data_suite_name, {}) \
  F(bool, ovik_ads_singular_enabled, false) \
  F(bool, ovik_ads_queue_enabled, false) \
  F(int, ovik_ads_queue_limit, 0) \
  F(bool, ads_enabled, false) \
  F(bool, ad_tracker_enabled, false) \
  F(std::string, ad_tracker_link, {}) \
  F(int, branch_lock_with_video_ad_timeout, 0) \
  F(bool, branch_tracker_enabled, false) \
  F(int, branch_video_ad_count, 0) \
  F(bool, disable_external_ads, false) \
  F(int, first_ad_delay, 0) \
  F(int, first_banner_delay, 0) \
  F(int, forced_video_ad_interval, 0) \
  F(std::string, gift_box_item_frequent, {}) \
  F(std::string, gift_box_item_infrequent, {}) \
  F(std::string, gift_box_item_special, {}) \
  F(std::string, gift_box_item_very_rare, {}) \
  F(std::string, kidoz_app_token, {}) \
  F(bool, kidoz_enabled, false) \
  F(int, kidoz_publisher_id, 0) \
  F(bool, more_apps_enabled, false) \
  F(int, next_ad_delay, 0) \
  F(int, next_banner_delay, 0) \
  F(int, ownership, 0) \
  F(bool, players_tracker_enabled, false) \
  F(std::string, privacy_policy_link, {}) \
  F(bool, promo_tracker_enabled, false) \
  F(int, rate_dialog_interval, 0) \
  F(int, rewarded_video_reward, 0) \
  F(bool, show_privacy_policy, false) \
  F(int, show_rate_us, 0) \
  F(bool, stats_tracker_enabled, false) \
  F(std::string, target_age, {}) \
  F(std::string, target_gender, {}) \
  F(bool, tracker_enabled, false) \
  F(std::string, tracker_link, {}) \
  F(int, unlock_all_video_ad_count, 0) \
  F(std::string, app_key, {}) \
  F(std::string, flurry_app_key, {}) \
  F(std::string, flurry_id, {}) \
  F(std::string, ga_id, {}) \
  F(double, ga_track_amount, 1.0) \
  F(std::string, global_ga_id, {}) \
  F(std::string, push_notifications, {}) \
  F(bool, override_privacy_comp, false) \
  F(bool, override_data_settings, false) \
  F(bool, override_age_settings, false) \
  F(bool, rewarded_ads_enabled, false) \
  F(bool, interstitial_ads_enabled, false) \
  F(std::string, subscription_data_url, {}) \
  F(std::string, subscription_test_data_url, {}) \
  F(std::string, subscription_data_url_v2, {}) \
  F(std::string, subscription_test_data_url_v2, {}) \
  F(std::string, subscription_landing_page_link, {}) \
  F(bool, ad_requests_tracker_enabled, false) \
  F(std::string, singular_api_key, {}) \
  F(std::string, singular_api_secret, {}) \
  F(std::string, soomla_app_key, {}) \
  F(bool, super_awesome_skipable_ads, false) \
  F(std::string, fb_app_id, {}) \
  F(std::string, fb_client_token, {}) \
  F(std::string, app_version_live, {}) \
  F(std::string, update_image_live, {}) \
  F(float, ad_reward_time, 10.0f) \
  F(int, sk_ad_network_controller_type, 0) \
  F(int, sk_ad_network_controller_measurement_period, 0) \
  F(float, unscaled_delta_time_cap, 5.0f) \
  F(std::string, iron_source_analytics_app_key, {}) \
  F(std::string, mintegral_api_key, {}) \
  F(std::string, mintegral_interstitial_placement_id, {}) \
  F(std::string, mintegral_rewarded_placement_id, {}) \
  F(std::string, ovik_pulse_config_endpoint, {}) \
  F(bool, ga_disabled, false) \
  F(std::string, ga_disabled_countries, {}) \
  F(std::string, ump_enabled_countries, {}) \
  F(std::string, sfbx_app_key, {}) \
  F(bool, allow_webview_navigation, false)

// All switches, keys and numbers of the configuration, in the document's order.
struct AppConfigSettings {
  // A new setting needs just one entry in the list above; reading, writing and equality follow
  // from it. Its type must hold no bare comma, since the preprocessor would split a type such as
  // std::map<int, int> into two macro arguments. Types are matched strictly: "ads_enabled": 1
  // leaves the switch false and reports "settings.ads_enabled: expected a bool, found number; the
  // default is kept". An int entry accepts 3 or 3.0 but keeps its default for 2.5 or "3", while a
  // float or double entry also takes a whole number. Equality compares every member,
  // floating-point ones exactly.
  KESTROVA_CONFIG_RECORD(AppConfigSettings, KESTROVA_APP_CONFIG_SETTINGS_FIELDS)
};

}  // namespace Kestrova
