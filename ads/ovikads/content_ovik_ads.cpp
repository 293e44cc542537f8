/*
 * Drives the house-ad tab of the debug console. Button and toggle handlers turn taps into facade
 * calls, while filter and campaign texts come back through asynchronous queries that finish on the
 * main thread and touch the tab only if it still exists. Separately, each frame copies the global
 * ad-services flag; its rise collects the house-ad units, whose cache state then colours the show
 * buttons. Handlers that need the live facade do nothing when there is none, and a missing widget
 * is skipped rather than treated as an error.
 */
#include "ads/ovikads/content_ovik_ads.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "ads/ad_data.h"
#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "ads/ovikads/ovik_ads.h"
#include "core/app_config.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Kestrova::OvikAdsPackage {

ENGINE_REGISTER_COMPONENT_AS(ContentOvikAds, "Kestrova.OvikAdsPackage.ContentOvikAds");

const engine::Color ContentOvikAds::successful_message_color = engine::Color::Green();
const engine::Color ContentOvikAds::error_message_color = engine::Color::Red();

namespace {

// Runs `then` with the task's value on the main thread once the task is done, while the tab lives.
// A failed query leaves the tab as it was.
template <class T>
void WhenAnswered(const engine::Task<T>& task, engine::Handle<ContentOvikAds> tab,
                  std::function<void(ContentOvikAds&, const T&)> then) {
  // The continuation captures a handle, not a pointer, because the tab may be destroyed while the
  // query is pending; the handle then yields null and the answer is dropped. The fault check must
  // come before Result(), which is read only for a task that succeeded.
  task.ContinueOnMainThread(
      engine::Engine::Current().dispatcher(), [tab, then = std::move(then)](const engine::Task<T>& done) {
        ContentOvikAds* live = tab.get();
        if (!live) return;
        if (done.IsFaulted()) {
          engine::GetLog().Warning("ContentOvikAds: the house-ad SDK did not answer: " + done.Error());
          return;
        }
        then(*live, done.Result());
      });
}

// Null while no facade exists. Callers fetch it again on each tap instead of storing the raw
// pointer, which could outlive the object.
OvikAds* Instance() { return OvikAds::instance.get(); }

}  // namespace

void ContentOvikAds::Describe(engine::ComponentBuilder<ContentOvikAds>& d) {
  // The strings are names registered separately from the C++ members: renaming a member does not
  // change its string, and anything that refers to the string depends on it staying the same.
  d.Field("campaign_capping_toggle", &ContentOvikAds::campaign_capping_toggle)
      .Field("creative_capping_toggle", &ContentOvikAds::creative_capping_toggle)
      .Field("game_capping_toggle", &ContentOvikAds::game_capping_toggle)
      .Field("input_ad_filter", &ContentOvikAds::input_ad_filter)
      .Field("ad_filters_list_text", &ContentOvikAds::ad_filters_list_text)
      .Field("input_target_campaign", &ContentOvikAds::input_target_campaign)
      .Field("target_campaign_text", &ContentOvikAds::target_campaign_text)
      .Field("cached_interstitial_button_image", &ContentOvikAds::cached_interstitial_button_image)
      .Field("cached_interstitial_video_button_image", &ContentOvikAds::cached_interstitial_video_button_image)
      .Field("cached_rewarded_video_button_image", &ContentOvikAds::cached_rewarded_video_button_image)
      .Field("cached_playable_button_image", &ContentOvikAds::cached_playable_button_image)
      .Field("action_message", &ContentOvikAds::action_message)
      .Method("OnToggleCampaignCapping", &ContentOvikAds::OnToggleCampaignCapping)
      .Method("OnToggleCreativeCapping", &ContentOvikAds::OnToggleCreativeCapping)
      .Method("OnToggleGameCapping", &ContentOvikAds::OnToggleGameCapping)
      .Method("OnClickCachedInterstitialButton", &ContentOvikAds::OnClickCachedInterstitialButton)
      .Method("OnClickCachedInterstitialVideoButton", &ContentOvikAds::OnClickCachedInterstitialVideoButton)
      .Method("OnClickCachedRewardedVideoButton", &ContentOvikAds::OnClickCachedRewardedVideoButton)
      .Method("OnClickCachedPlayableButton", &ContentOvikAds::OnClickCachedPlayableButton)
      .Method("OnAddFilter", &ContentOvikAds::OnAddFilter)
      .Method("OnRemoveFilter", &ContentOvikAds::OnRemoveFilter)
      .Method("OnSetTargetCampaign", &ContentOvikAds::OnSetTargetCampaign)
      .Method("OnClearTargetCampaign", &ContentOvikAds::OnClearTargetCampaign);
}

void ContentOvikAds::OnCreate() {
  // The steps are nested, not queued side by side: the filter query starts only after the campaign
  // text is written, and the switches are set only after the filter list is. A faulted query runs
  // no follow-up, so it also ends the chain at that point.
  ads.clear();
  // The campaign, then the filters, then the switches: each once the SDK has answered.
  RefreshTargetCampaign(
      [](ContentOvikAds& tab) { tab.RefreshFilters([](ContentOvikAds& t) { t.InitCappingToggleState(); }); });
}

void ContentOvikAds::OnFrame() {
  // The flag is polled, so a change is noticed on the next frame; the setter ignores the frames
  // where nothing changed.
  set_ad_services_initialized(Ads::AdServices::ad_services_initialized);
  if (_ad_services_initialized) UpdateCachedButtonsState();
}

// Acts on changes only, which keeps the unit list from being rebuilt every frame. The change
// handler runs before the field is stored, so code called from it still reads the old value
// through ad_services_initialized().
void ContentOvikAds::set_ad_services_initialized(bool value) {
  if (value == _ad_services_initialized) return;
  OnAdServicesInitializedStateChanged(value);
  _ad_services_initialized = value;
}

// Only a change to true rebuilds the list, from the units known at that moment; units registered
// later are not picked up until the flag falls and rises again. A change to false keeps the list,
// but OnFrame stops repainting.
void ContentOvikAds::OnAdServicesInitializedStateChanged(bool state) {
  if (!state) return;
  ads.clear();
  for (const auto& unit : Ads::AdServices::unique_ads)
    if (unit && unit->ServiceId() == Ads::AdService::SERVICE_OVIKADS) ads.push_back(unit);
}

void ContentOvikAds::UpdateCachedButtonsState() {
  const auto paint = [](const engine::Handle<engine::Image>& image, const engine::Color& color) {
    if (engine::Image* button = image.get()) button->color = color;
  };
  for (const auto& unit : ads) {
    if (!unit) continue;
    // Both colours are written on every pass, so a button turns back to white once its unit is no
    // longer cached.
    const engine::Color color = unit->is_ad_cached ? engine::Color::Green() : engine::Color::White();
    const std::string& type = unit->type;
    // Either video type paints both video buttons, since the two formats share one cache. A unit
    // of a type not listed in this chain changes no button.
    if (type == Ads::AdData::TYPE_INTERSTITIAL_VIDEO || type == Ads::AdData::TYPE_VIDEO) {
      paint(cached_interstitial_video_button_image, color);
      paint(cached_rewarded_video_button_image, color);
    } else if (type == Ads::AdData::TYPE_INTERSTITIAL) {
      paint(cached_interstitial_button_image, color);
    } else if (type == Ads::AdData::TYPE_PLAYABLE) {
      paint(cached_playable_button_image, color);
    }
  }
}

void ContentOvikAds::InitCappingToggleState() {
  // With no configuration loaded, the switches take the default values of AppConfigSettings.
  const AppConfigSettings settings = AppConfig::settings.value_or(AppConfigSettings{});
  // Set as a tap sets them: each change reaches the SDK through the toggle's event.
  for (const auto& [toggle, on] :
       {std::pair{campaign_capping_toggle, settings.ovik_ads_capping_campaign_capping_enabled},
        std::pair{creative_capping_toggle, settings.ovik_ads_capping_creative_capping_enabled},
        std::pair{game_capping_toggle, settings.ovik_ads_capping_game_capping_enabled}})
    if (engine::Toggle* live = toggle.get()) live->SetIsOn(on);
}

void ContentOvikAds::OnToggleCampaignCapping(bool enabled) {
  if (OvikAds* facade = Instance()) facade->SetCampaignCappingState(enabled);
}

void ContentOvikAds::OnToggleCreativeCapping(bool enabled) {
  if (OvikAds* facade = Instance()) facade->SetCreativeCappingState(enabled);
}

void ContentOvikAds::OnToggleGameCapping(bool enabled) {
  if (OvikAds* facade = Instance()) facade->SetGameCappingState(enabled);
}

void ContentOvikAds::OnClickCachedInterstitialButton() {
  if (OvikAds* facade = Instance()) facade->ShowCachedInterstitial();
}

void ContentOvikAds::OnClickCachedInterstitialVideoButton() {
  if (OvikAds* facade = Instance()) facade->ShowCachedInterstitialVideo();
}

void ContentOvikAds::OnClickCachedRewardedVideoButton() {
  if (OvikAds* facade = Instance()) facade->ShowCachedRewardedVideo();
}

void ContentOvikAds::OnClickCachedPlayableButton() {
  if (OvikAds* facade = Instance()) facade->ShowCachedPlayable();
}

// AddFilter is static, so no live facade instance is needed here. The list is queried again even
// after a blank input, so the label shows what the SDK holds, not what was typed.
void ContentOvikAds::OnAddFilter() {
  const std::string text = input_ad_filter ? input_ad_filter->text() : std::string();
  if (ValidateInput(text, "Successfully added filter.", "Ad Filter cannot be empty.")) OvikAds::AddFilter(text);
  RefreshFilters();
}

void ContentOvikAds::OnRemoveFilter() {
  const std::string text = input_ad_filter ? input_ad_filter->text() : std::string();
  if (ValidateInput(text, "Successfully removed filter.", "Ad Filter cannot be empty.")) OvikAds::RemoveFilter(text);
  RefreshFilters();
}

void ContentOvikAds::OnSetTargetCampaign() {
  const std::string text = input_target_campaign ? input_target_campaign->text() : std::string();
  // The text is passed on exactly as typed: validation tests for blankness but trims nothing.
  if (ValidateInput(text, "Successfully set the target campaign.", "Ad Campaign cannot be empty."))
    OvikAds::SetTargetAdCampaign(text);
  RefreshTargetCampaign();
}

void ContentOvikAds::OnClearTargetCampaign() {
  // Reads no input field, so it does not go through ValidateInput and writes its message directly.
  OvikAds::SetTargetAdCampaign("");
  ShowMessage("Cleared target ad campaign.", successful_message_color);
  RefreshTargetCampaign();
}

void ContentOvikAds::RefreshFilters(std::function<void(ContentOvikAds&)> then) {
  // The value type is spelled out because the compiler cannot deduce it from a lambda passed where
  // a std::function is expected. The same holds for the campaign query.
  WhenAnswered<std::vector<std::string>>(
      OvikAds::GetFilters(), HandleAs<ContentOvikAds>(),
      [then = std::move(then)](ContentOvikAds& tab, const std::vector<std::string>& filters) {
        UpdateText(tab.ad_filters_list_text.get(), filters);
        if (then) then(tab);
      });
}

void ContentOvikAds::RefreshTargetCampaign(std::function<void(ContentOvikAds&)> then) {
  WhenAnswered<std::string>(OvikAds::GetTargetAdCampaign(), HandleAs<ContentOvikAds>(),
                            [then = std::move(then)](ContentOvikAds& tab, const std::string& campaign) {
                              UpdateText(tab.target_campaign_text.get(), {campaign});
                              if (then) then(tab);
                            });
}

// Replaces the whole label and ends every line with a break: {"a", "b"} becomes "a\nb\n". An empty
// list therefore clears the label, while a single empty campaign name leaves one blank line.
void ContentOvikAds::UpdateText(engine::Text* label, const std::vector<std::string>& lines) {
  if (!label) return;
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  label->SetText(text);
}

bool ContentOvikAds::ValidateInput(const std::string& input, const std::string& success_message,
                                   const std::string& failed_message) {
  // all_of is true for an empty range, so empty input counts as blank just like "  ", while " a "
  // passes. The parameter is unsigned char because isspace is undefined for negative values, which
  // bytes of non-ASCII text can be where char is signed.
  const bool blank = std::all_of(input.begin(), input.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  ShowMessage(blank ? failed_message : success_message, blank ? error_message_color : successful_message_color);
  return !blank;
}

void ContentOvikAds::ShowMessage(const std::string& message, const engine::Color& color) {
  engine::Text* label = action_message.get();
  if (!label) return;
  label->color = color;
  label->SetText(message);
}

}  // namespace Kestrova::OvikAdsPackage
