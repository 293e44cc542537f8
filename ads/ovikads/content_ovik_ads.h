#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"

namespace engine {
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace Kestrova::Ads {
class AdData;
}

namespace Kestrova::OvikAdsPackage {

// The console's "OvikAds" tab: the house-ad SDK's three capping switches, a show button for the
// cached ad of each type (green while a house-ad unit of that type is cached), its ad filters and
// its target campaign. Everything goes through the house-ad facade; the filter and campaign texts
// are read once the SDK has been initialised (until then the tab keeps its template texts).
class ContentOvikAds : public engine::Component {
  ENGINE_CLASS(ContentOvikAds, engine::Component)

 public:
  static const engine::Color successful_message_color;
  static const engine::Color error_message_color;

  engine::Handle<engine::Toggle> campaign_capping_toggle;
  engine::Handle<engine::Toggle> creative_capping_toggle;
  engine::Handle<engine::Toggle> game_capping_toggle;
  engine::Handle<engine::InputField> input_ad_filter;
  engine::Handle<engine::Text> ad_filters_list_text;
  engine::Handle<engine::InputField> input_target_campaign;
  engine::Handle<engine::Text> target_campaign_text;
  engine::Handle<engine::Image> cached_interstitial_button_image;
  engine::Handle<engine::Image> cached_interstitial_video_button_image;
  engine::Handle<engine::Image> cached_rewarded_video_button_image;
  engine::Handle<engine::Image> cached_playable_button_image;
  engine::Handle<engine::Text> action_message;
  // The house-ad units whose cache state the buttons show.
  std::vector<std::shared_ptr<Ads::AdData>> ads;

  static void Describe(engine::ComponentBuilder<ContentOvikAds>& d);

  bool ad_services_initialized() const { return _ad_services_initialized; }
  void set_ad_services_initialized(bool value);

  void OnToggleCampaignCapping(bool enabled);
  void OnToggleCreativeCapping(bool enabled);
  void OnToggleGameCapping(bool enabled);
  void OnClickCachedInterstitialButton();
  void OnClickCachedInterstitialVideoButton();
  void OnClickCachedRewardedVideoButton();
  void OnClickCachedPlayableButton();
  void OnAddFilter();
  void OnRemoveFilter();
  void OnSetTargetCampaign();
  void OnClearTargetCampaign();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  static void UpdateText(engine::Text* label, const std::vector<std::string>& lines);
  bool ValidateInput(const std::string& input, const std::string& success_message, const std::string& failed_message);
  void ShowMessage(const std::string& message, const engine::Color& color);
  void InitCappingToggleState();
  void UpdateCachedButtonsState();
  void OnAdServicesInitializedStateChanged(bool state);
  // Rewrite the lists from the SDK once it answers; `then` runs after (on the main thread, while
  // the tab lives).
  void RefreshFilters(std::function<void(ContentOvikAds&)> then = {});
  void RefreshTargetCampaign(std::function<void(ContentOvikAds&)> then = {});

  bool _ad_services_initialized = false;
};

}  // namespace Kestrova::OvikAdsPackage
