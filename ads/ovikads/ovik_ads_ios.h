/*
 * Declares the iOS store for house-ad callbacks: each group of events has one setter that takes
 * its delegates, and each event has its own field. The fields are static, so they belong to the
 * class and not to an object: two instances share one set, and code without an instance can still
 * reach them. The 36 fields for ad events have the same names as the message texts in
 * ads/ovikads/utils.h, so renaming one side breaks that match without a compile error.
 */
#pragma once

#include <string>

#include "ads/ovikads/ovik_ads_dummy.h"

namespace Kestrova::OvikAdsPackage {

// The iOS back end: like the dummy it forwards nothing, but it keeps the callbacks handed to its
// setters, one static field per receiver, for a native side that calls the receivers directly.
class OvikAdsIOS : public OvikAdsDummy {
 public:
  // Interstitials have seven events. Unlike the video and playable kinds they have no completed
  // event, so there is no field for one.
  static EventCallbackDelegate OnInterstitialLoadedCallback;
  static EventCallbackDelegate OnInterstitialOpenedCallback;
  static EventCallbackDelegate OnInterstitialClickedCallback;
  static EventCallbackDelegate OnInterstitialClosedCallback;
  static EventCallbackDelegate OnInterstitialNoFillCallback;
  static EventCallbackDelegate OnInterstitialErrorCallback;
  static EventCallbackDelegate OnInterstitialCachedCallback;
  static EventCallbackDelegate OnInterstitialVideoLoadedCallback;
  static EventCallbackDelegate OnInterstitialVideoOpenedCallback;
  static EventCallbackDelegate OnInterstitialVideoClosedCallback;
  static EventCallbackDelegate OnInterstitialVideoCompletedCallback;
  static EventCallbackDelegate OnInterstitialVideoClickedCallback;
  static EventCallbackDelegate OnInterstitialVideoNoFillCallback;
  static EventCallbackDelegate OnInterstitialVideoErrorCallback;
  static EventCallbackDelegate OnInterstitialVideoCachedCallback;
  static EventCallbackDelegate OnRewardedVideoLoadedCallback;
  static EventCallbackDelegate OnRewardedVideoOpenedCallback;
  static EventCallbackDelegate OnRewardedVideoClosedCallback;
  static EventCallbackDelegate OnRewardedVideoCompletedCallback;
  static EventCallbackDelegate OnRewardedVideoClickedCallback;
  static EventCallbackDelegate OnRewardedVideoNoFillCallback;
  static EventCallbackDelegate OnRewardedVideoErrorCallback;
  static EventCallbackDelegate OnRewardedVideoCachedCallback;
  static EventCallbackDelegate OnPlayableLoadedCallback;
  static EventCallbackDelegate OnPlayableOpenedCallback;
  static EventCallbackDelegate OnPlayableClosedCallback;
  static EventCallbackDelegate OnPlayableCompletedCallback;
  static EventCallbackDelegate OnPlayableClickedCallback;
  static EventCallbackDelegate OnPlayableNoFillCallback;
  static EventCallbackDelegate OnPlayableErrorCallback;
  static EventCallbackDelegate OnPlayableCachedCallback;
  // Panels have five events, with neither closed nor cached, and two of the names are Show and
  // Click where the other kinds use Opened and Clicked.
  static EventCallbackDelegate OnPanelLoadedCallback;
  static EventCallbackDelegate OnPanelShowCallback;
  static EventCallbackDelegate OnPanelClickCallback;
  static EventCallbackDelegate OnPanelNoFillCallback;
  static EventCallbackDelegate OnPanelErrorCallback;
  // From here on the field names differ from the message texts, which are RequestProductionAppId,
  // OnConversionModelUpdateCallback and OnLoggedNativeMessageCallback. Searching for a message
  // text does not lead to these three fields.
  static EventCallbackDelegate OnProductionAppIdRequest;
  static EventCallbackDelegate OnConversionModelUpdated;
  static EventCallbackDelegate OnMessageLoggedCallback;

  // Clicked is the third argument here, before closed, while the video and playable setters take
  // it fifth, after completed. The parameters share one type, so a swapped pair still compiles and
  // the wrong receiver gets the event.
  void SetInterstitialEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _opened,
                                     EventCallbackDelegate _clicked, EventCallbackDelegate _closed,
                                     EventCallbackDelegate _no_fill, EventCallbackDelegate _error,
                                     EventCallbackDelegate _cached) override;
  // The rewarded video and playable setters take their eight delegates in this same order, so an
  // argument list can be carried over between these three, but not to the plain interstitial
  // setter.
  void SetInterstitialVideoEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _opened,
                                          EventCallbackDelegate _closed, EventCallbackDelegate _completed,
                                          EventCallbackDelegate _clicked, EventCallbackDelegate _no_fill,
                                          EventCallbackDelegate _error, EventCallbackDelegate _cached) override;
  void SetRewardedVideoEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _opened,
                                      EventCallbackDelegate _closed, EventCallbackDelegate _completed,
                                      EventCallbackDelegate _clicked, EventCallbackDelegate _no_fill,
                                      EventCallbackDelegate _error, EventCallbackDelegate _cached) override;
  void SetPlayableEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _opened,
                                 EventCallbackDelegate _closed, EventCallbackDelegate _completed,
                                 EventCallbackDelegate _clicked, EventCallbackDelegate _no_fill,
                                 EventCallbackDelegate _error, EventCallbackDelegate _cached) override;
  void SetPanelEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _show, EventCallbackDelegate _click,
                              EventCallbackDelegate _no_fill, EventCallbackDelegate _error) override;
  // Declaring a name in a derived class hides the base overloads of that name. The
  // using-declarations below bring them back for this setter and the next, so calls through this
  // type still find them.
  void SetProductionAppIdRequest(EventCallbackDelegate _production_app_id_request) override;
  void SetConversionModelUpdated(EventCallbackDelegate _conversion_model_updated) override;
  void SetMessageLoggedEventCallback(EventCallbackDelegate _message_logged) override;
  using OvikAdsDummy::SetConversionModelUpdated;
  using OvikAdsDummy::SetProductionAppIdRequest;

  // Not built for iOS: both throw std::logic_error.
  void SetIsCappingEnabled(bool _state);
  bool GetIsCappingEnabled();

  // Forgets every kept callback.
  static void ResetForTests();
};

}  // namespace Kestrova::OvikAdsPackage
