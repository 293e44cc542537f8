#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_service.h"
#include "ads/ovikads/conversion_model.h"
#include "ads/ovikads/ovik_ads_event.h"
#include "engine/callback_list.h"
#include "engine/routine.h"

namespace Kestrova::Ads {

// The connector of the studio's own house ads. It never calls the native SDK itself: every request
// goes through the live `OvikAds` facade, and every answer comes back as one of the facade's events.
// Interstitial video and rewarded video share one cache: both are marked loaded, cached and emptied
// together.
class OvikAdsWrapper : public AdService {
 public:
  using ConversionModel = OvikAdsPackage::ConversionModel;
  using ConversionModelEvent = engine::SharedCallbackList<const std::optional<ConversionModel>&>;

  // The suite name of the data the studio's apps share.
  static const std::string shared_data_name;
  // A new conversion model from the SDK (none when it gives none).
  static ConversionModelEvent ConversionModelUpdatedEvent;

  OvikAdsWrapper();

  // The console tab and the template it is made from.
  static constexpr const char* kDebugTabName = "OvikAds";
  static constexpr const char* kDebugTabTemplate = "Prefabs/DebugConsole_ContentOvikAds";

  // Joins the orchestrator's connectors (the application's load-time registration).
  static void RegisterAdService();

  void Init() override;
  bool LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) override;
  bool ShowAd(const std::shared_ptr<AdData>& _ad) override;
  void HidePanelAd(bool show_animation) override;

  // Adds (or replaces) the console's house-ad tab: looks for the console up to `attempts` times,
  // 1 s of real time apart, then loads the template asynchronously; anything but a template adds
  // nothing. Init starts it with 5 attempts on the facade's object.
  static engine::Routine AddDebugConsoleTab(int attempts);

  // The impression of an ad of the type at the configured rate; none without a rate.
  std::optional<ImpressionData> GetImpressionData(const std::string& _ad_type) const;

  // Whether the ad now showing counts as completed; one flag for every family.
  bool completed = false;
  // The unit last given to LoadAd, by ad type.
  std::map<std::string, std::shared_ptr<AdData>> lastAdData;

  struct Family;

 private:
  void Subscribe();
  void OnLoaded(const Family& family);
  void OnOpened(const Family& family);
  void OnPanelShow();
  void OnClicked(const Family& family);
  void OnClosed(const Family& family);
  void OnCompleted(const Family& family);
  void OnNoFill(const Family& family);
  void OnError(const Family& family, const OvikAdsPackage::OvikAdsEvent& _event);
  void OnCached(const Family& family);
  void OnConversionModelUpdated();
  void TrackOvikpulseAdLoadEvent(const std::string& _type, const std::optional<std::string>& _loadFailReason) const;

  // Handlers hold this weakly: a connector gone hears nothing from the static events.
  std::shared_ptr<OvikAdsWrapper*> self_ = std::make_shared<OvikAdsWrapper*>(this);
  // The type of the full-screen ad now showing; empty when none.
  std::string showing_type_;
};

}  // namespace Kestrova::Ads
