/*
 * Runs the tab in two phases, switched by waiting_for_app_config. In the first, OnFrame polls the
 * configuration and ad service states and puts a status text on a line that OnFirstFrame created.
 * Once both are ready the line goes, the rows are made and the flag drops. In the second phase
 * OnFrame compares the units in use with listed_, the list the rows were built from, and rebuilds
 * the rows on a difference.
 */
#include "devtools/console/content_ads.h"

#include "ads/ad_data.h"
#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "core/app_config.h"
#include "core/privacy_settings.h"
#include "devtools/console/ad_service_data.h"
#include "devtools/console/debug_console.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(ContentAds);

using Ads::AdServices;

void ContentAds::Describe(engine::ComponentBuilder<ContentAds>& d) {
  d.Field("ad_service_data_template", &ContentAds::ad_service_data_template)
      .Field("loading_app_config_template", &ContentAds::loading_app_config_template)
      .Field("scroll_panel", &ContentAds::scroll_panel)
      .Field("scroll_rect", &ContentAds::scroll_rect)
      .Field("last_ad_info", &ContentAds::last_ad_info)
      .Field("consent_age_info", &ContentAds::consent_age_info)
      .Method("UpdateInfo", &ContentAds::UpdateInfo);
}

// The ad services' state counts only once the configuration is loaded: a failed configuration
// gives its own text whatever the second argument is. Null tells OnFrame to leave the line's text
// as it is.
const char* ContentAds::StatusText(int app_config_state, int ad_services_state) {
  switch (app_config_state) {
    case AppConfig::STATE_LOADING:
      return "Loading AppConfig...";
    case AppConfig::STATE_FAILED:
      return "Failed to load AppConfig.";
    case AppConfig::STATE_DISABLED:
      return "AppConfig is disabled.";
    case AppConfig::STATE_LOADED:
      switch (ad_services_state) {
        case AdServices::STATE_DISABLED:
          return "Ad services are disabled.";
        case AdServices::STATE_LOADING_CONFIG:
        case AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS:
        case AdServices::STATE_SHOWING_AD:
          return "Loading ad services";
        default:
          return nullptr;
      }
    default:
      return nullptr;
  }
}

void ContentAds::OnFirstFrame() {
  engine::Object* panel = scroll_panel.get();
  if (loading_app_config_template && panel)
    loading_app_config = engine::Instantiate(*loading_app_config_template, panel);
}

void ContentAds::OnFrame() {
  if (waiting_for_app_config) {
    const int config_state = AppConfig::state();
    if (config_state == AppConfig::STATE_LOADED && AdServices::state() == AdServices::STATE_ENABLED) {
      if (engine::Object* line = loading_app_config.get()) engine::Remove(line);
      loading_app_config = {};
      // Nothing else in OnFrame refreshes the privacy flags, so the text shows them as they were
      // at this moment until UpdateInfo is called again.
      UpdateInfo();
      CreateRows();
      waiting_for_app_config = false;
      return;
    }
    const char* status = StatusText(config_state, AdServices::state());
    engine::Object* line = loading_app_config.get();
    engine::Text* label = line ? line->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (status && label) label->SetText(status);
    return;
  }
  // A row shares its unit; a replaced list gets new rows so that the tab shows the units in use.
  if (ad_service_data_template && ListedUnits() != listed_) {
    // RemoveRows must come first: it empties listed_ and the row handles, which CreateRows then
    // fills.
    RemoveRows();
    CreateRows();
  }
}

void ContentAds::OnEnabled() {
  if (engine::ScrollRect* scroll = scroll_rect.get()) scroll->SetHorizontalNormalizedPosition(0);
}

// Builds a fresh list on every call, skipping null entries. The pointers are what OnFrame
// compares, so a new unit object counts as a change even if its content equals the old one's.
std::vector<std::shared_ptr<Ads::AdData>> ContentAds::ListedUnits() {
  std::vector<std::shared_ptr<Ads::AdData>> units;
  for (const auto& unit : AdServices::unique_ads) {
    if (unit && unit->ServiceId() != Ads::AdService::SERVICE_NO_FILL) units.push_back(unit);
  }
  return units;
}

void ContentAds::CreateRows() {
  engine::Object* panel = scroll_panel.get();
  if (!ad_service_data_template || !panel) return;
  // Recorded before the rows are made, so a row that fails to instantiate is not retried on every
  // frame.
  listed_ = ListedUnits();
  for (const auto& unit : listed_) {
    engine::Handle<engine::Object> row = engine::Instantiate(*ad_service_data_template, panel);
    if (!row) continue;
    // Kept even when the row has no AdServiceData, so that RemoveRows can still take it away.
    ad_service_data.push_back(row);
    if (auto* data = row->GetComponent<AdServiceData>()) data->Init(unit);
  }
}

void ContentAds::RemoveRows() {
  for (const auto& row : ad_service_data)
    if (engine::Object* object = row.get()) engine::Remove(object);
  ad_service_data.clear();
  listed_.clear();
}

void ContentAds::UpdateInfo() {
  engine::Text* label = consent_age_info.get();
  if (!label) return;
  auto flag = [](bool value) { return value ? "True" : "False"; };
  label->SetText(std::string("Age over kids protection limit: ") +
                 flag(PrivacySettings::age_over_kids_protection_limit()) + "\n" +
                 "Consent to collect data: " + flag(PrivacySettings::consent_to_collect_data()));
}

void ContentAds::UpdateLastAdInfo(const std::string& _text) {
  if (engine::Text* label = last_ad_info.get()) label->SetText(_text);
}

}  // namespace Kestrova::Utils::Debug::Console
