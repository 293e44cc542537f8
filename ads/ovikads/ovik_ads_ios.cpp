/*
 * Keeps the delegates of the iOS back end, one static slot for each ad event, and lets callers
 * fill them by ad kind. Each setter receives a group of delegates by position and moves them into
 * the matching slots, replacing what was there. As the slots are static, they belong to the class
 * and not to an object: a setter called on one instance changes the delegates for every other.
 * ResetForTests empties all of them again, and it is handed to the engine's startup hook for that.
 */
#include "ads/ovikads/ovik_ads_ios.h"

#include <stdexcept>
#include <utility>

#include "engine/engine_startup.h"

namespace Kestrova::OvikAdsPackage {

// The slots follow the order of OvikAdsEvent::eventId: this one matches INTERSTITIAL_LOADED = 0,
// the video slots begin at 7, rewarded video at 15, playable at 23, panel at 31, and the last slot
// matches LOGGED_MESSAGE = 38. Nothing here indexes by that number, so the order only helps
// reading. A new event needs a definition here, a line in ResetForTests and a place in a setter.
EventCallbackDelegate OvikAdsIOS::OnInterstitialLoadedCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialOpenedCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialClickedCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialClosedCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialNoFillCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialErrorCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialCachedCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialVideoLoadedCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialVideoOpenedCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialVideoClosedCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialVideoCompletedCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialVideoClickedCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialVideoNoFillCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialVideoErrorCallback;
EventCallbackDelegate OvikAdsIOS::OnInterstitialVideoCachedCallback;
EventCallbackDelegate OvikAdsIOS::OnRewardedVideoLoadedCallback;
EventCallbackDelegate OvikAdsIOS::OnRewardedVideoOpenedCallback;
EventCallbackDelegate OvikAdsIOS::OnRewardedVideoClosedCallback;
EventCallbackDelegate OvikAdsIOS::OnRewardedVideoCompletedCallback;
EventCallbackDelegate OvikAdsIOS::OnRewardedVideoClickedCallback;
EventCallbackDelegate OvikAdsIOS::OnRewardedVideoNoFillCallback;
EventCallbackDelegate OvikAdsIOS::OnRewardedVideoErrorCallback;
EventCallbackDelegate OvikAdsIOS::OnRewardedVideoCachedCallback;
EventCallbackDelegate OvikAdsIOS::OnPlayableLoadedCallback;
EventCallbackDelegate OvikAdsIOS::OnPlayableOpenedCallback;
EventCallbackDelegate OvikAdsIOS::OnPlayableClosedCallback;
EventCallbackDelegate OvikAdsIOS::OnPlayableCompletedCallback;
EventCallbackDelegate OvikAdsIOS::OnPlayableClickedCallback;
EventCallbackDelegate OvikAdsIOS::OnPlayableNoFillCallback;
EventCallbackDelegate OvikAdsIOS::OnPlayableErrorCallback;
EventCallbackDelegate OvikAdsIOS::OnPlayableCachedCallback;
EventCallbackDelegate OvikAdsIOS::OnPanelLoadedCallback;
EventCallbackDelegate OvikAdsIOS::OnPanelShowCallback;
EventCallbackDelegate OvikAdsIOS::OnPanelClickCallback;
EventCallbackDelegate OvikAdsIOS::OnPanelNoFillCallback;
EventCallbackDelegate OvikAdsIOS::OnPanelErrorCallback;
EventCallbackDelegate OvikAdsIOS::OnProductionAppIdRequest;
EventCallbackDelegate OvikAdsIOS::OnConversionModelUpdated;
EventCallbackDelegate OvikAdsIOS::OnMessageLoggedCallback;

// Stands after the slot definitions on purpose of order: within one source file, namespace-scope
// objects are initialised from top to bottom, so the slots come before whatever this line sets up.
ENGINE_ON_STARTUP_RESET(&OvikAdsIOS::ResetForTests);

// Static slots outlive every OvikAdsIOS object, so without this a delegate set in one run would
// still be there in the next, possibly pointing at objects that are gone. The list has to name
// every slot defined above; one left out would keep its old delegate.
void OvikAdsIOS::ResetForTests() {
  OnInterstitialLoadedCallback = nullptr;
  OnInterstitialOpenedCallback = nullptr;
  OnInterstitialClickedCallback = nullptr;
  OnInterstitialClosedCallback = nullptr;
  OnInterstitialNoFillCallback = nullptr;
  OnInterstitialErrorCallback = nullptr;
  OnInterstitialCachedCallback = nullptr;
  OnInterstitialVideoLoadedCallback = nullptr;
  OnInterstitialVideoOpenedCallback = nullptr;
  OnInterstitialVideoClosedCallback = nullptr;
  OnInterstitialVideoCompletedCallback = nullptr;
  OnInterstitialVideoClickedCallback = nullptr;
  OnInterstitialVideoNoFillCallback = nullptr;
  OnInterstitialVideoErrorCallback = nullptr;
  OnInterstitialVideoCachedCallback = nullptr;
  OnRewardedVideoLoadedCallback = nullptr;
  OnRewardedVideoOpenedCallback = nullptr;
  OnRewardedVideoClosedCallback = nullptr;
  OnRewardedVideoCompletedCallback = nullptr;
  OnRewardedVideoClickedCallback = nullptr;
  OnRewardedVideoNoFillCallback = nullptr;
  OnRewardedVideoErrorCallback = nullptr;
  OnRewardedVideoCachedCallback = nullptr;
  OnPlayableLoadedCallback = nullptr;
  OnPlayableOpenedCallback = nullptr;
  OnPlayableClosedCallback = nullptr;
  OnPlayableCompletedCallback = nullptr;
  OnPlayableClickedCallback = nullptr;
  OnPlayableNoFillCallback = nullptr;
  OnPlayableErrorCallback = nullptr;
  OnPlayableCachedCallback = nullptr;
  OnPanelLoadedCallback = nullptr;
  OnPanelShowCallback = nullptr;
  OnPanelClickCallback = nullptr;
  OnPanelNoFillCallback = nullptr;
  OnPanelErrorCallback = nullptr;
  OnProductionAppIdRequest = nullptr;
  OnConversionModelUpdated = nullptr;
  OnMessageLoggedCallback = nullptr;
}

// Replaces all seven slots at once; there is no way to change just one, and an empty delegate
// passed for an event clears its slot. All parameters share one type, so the compiler can't notice
// two swapped arguments.
void OvikAdsIOS::SetInterstitialEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _opened,
                                               EventCallbackDelegate _clicked, EventCallbackDelegate _closed,
                                               EventCallbackDelegate _no_fill, EventCallbackDelegate _error,
                                               EventCallbackDelegate _cached) {
  // The parameter is already this function's own copy, so moving it into the slot avoids copying
  // the delegate a second time. The other setters do the same.
  OnInterstitialLoadedCallback = std::move(_loaded);
  OnInterstitialOpenedCallback = std::move(_opened);
  OnInterstitialClickedCallback = std::move(_clicked);
  OnInterstitialClosedCallback = std::move(_closed);
  OnInterstitialNoFillCallback = std::move(_no_fill);
  OnInterstitialErrorCallback = std::move(_error);
  OnInterstitialCachedCallback = std::move(_cached);
}

// The order differs from the plain interstitial setter: closed comes third here, then completed,
// then clicked, while there clicked is third and closed fourth. With arguments kept in the plain
// order, the click delegate would land in OnInterstitialVideoClosedCallback and still compile.
void OvikAdsIOS::SetInterstitialVideoEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _opened,
                                                    EventCallbackDelegate _closed, EventCallbackDelegate _completed,
                                                    EventCallbackDelegate _clicked, EventCallbackDelegate _no_fill,
                                                    EventCallbackDelegate _error, EventCallbackDelegate _cached) {
  OnInterstitialVideoLoadedCallback = std::move(_loaded);
  OnInterstitialVideoOpenedCallback = std::move(_opened);
  OnInterstitialVideoClosedCallback = std::move(_closed);
  OnInterstitialVideoCompletedCallback = std::move(_completed);
  OnInterstitialVideoClickedCallback = std::move(_clicked);
  OnInterstitialVideoNoFillCallback = std::move(_no_fill);
  OnInterstitialVideoErrorCallback = std::move(_error);
  OnInterstitialVideoCachedCallback = std::move(_cached);
}

// Uses the same argument order as the interstitial video setter but its own slots, so the two
// kinds of video can have different receivers and setting one leaves the other alone.
void OvikAdsIOS::SetRewardedVideoEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _opened,
                                                EventCallbackDelegate _closed, EventCallbackDelegate _completed,
                                                EventCallbackDelegate _clicked, EventCallbackDelegate _no_fill,
                                                EventCallbackDelegate _error, EventCallbackDelegate _cached) {
  OnRewardedVideoLoadedCallback = std::move(_loaded);
  OnRewardedVideoOpenedCallback = std::move(_opened);
  OnRewardedVideoClosedCallback = std::move(_closed);
  OnRewardedVideoCompletedCallback = std::move(_completed);
  OnRewardedVideoClickedCallback = std::move(_clicked);
  OnRewardedVideoNoFillCallback = std::move(_no_fill);
  OnRewardedVideoErrorCallback = std::move(_error);
  OnRewardedVideoCachedCallback = std::move(_cached);
}

// Again closed, completed, clicked in third to fifth place. Playable has eight slots of its own,
// untouched by the video setters.
void OvikAdsIOS::SetPlayableEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _opened,
                                           EventCallbackDelegate _closed, EventCallbackDelegate _completed,
                                           EventCallbackDelegate _clicked, EventCallbackDelegate _no_fill,
                                           EventCallbackDelegate _error, EventCallbackDelegate _cached) {
  OnPlayableLoadedCallback = std::move(_loaded);
  OnPlayableOpenedCallback = std::move(_opened);
  OnPlayableClosedCallback = std::move(_closed);
  OnPlayableCompletedCallback = std::move(_completed);
  OnPlayableClickedCallback = std::move(_clicked);
  OnPlayableNoFillCallback = std::move(_no_fill);
  OnPlayableErrorCallback = std::move(_error);
  OnPlayableCachedCallback = std::move(_cached);
}

// Panels have five events, with no closed, completed or cached among them, so HidePanel has no
// delegate slot of its own here.
void OvikAdsIOS::SetPanelEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _show,
                                        EventCallbackDelegate _click, EventCallbackDelegate _no_fill,
                                        EventCallbackDelegate _error) {
  OnPanelLoadedCallback = std::move(_loaded);
  OnPanelShowCallback = std::move(_show);
  OnPanelClickCallback = std::move(_click);
  OnPanelNoFillCallback = std::move(_no_fill);
  OnPanelErrorCallback = std::move(_error);
}

// The delegate overload fills a single slot. A second call replaces the first delegate instead of
// adding to it, so there is one receiver at a time.
void OvikAdsIOS::SetProductionAppIdRequest(EventCallbackDelegate _production_app_id_request) {
  OnProductionAppIdRequest = std::move(_production_app_id_request);
}

// Shares its name with an overload that takes an object name and a method name; only this one
// writes the slot.
void OvikAdsIOS::SetConversionModelUpdated(EventCallbackDelegate _conversion_model_updated) {
  OnConversionModelUpdated = std::move(_conversion_model_updated);
}

// The slot it fills is the last one cleared by ResetForTests, after which the delegate has to be
// set again to be present.
void OvikAdsIOS::SetMessageLoggedEventCallback(EventCallbackDelegate _message_logged) {
  OnMessageLoggedCallback = std::move(_message_logged);
}

void OvikAdsIOS::SetIsCappingEnabled(bool) {
  throw std::logic_error("OvikAdsIOS::SetIsCappingEnabled - not implemented");
}

bool OvikAdsIOS::GetIsCappingEnabled() { throw std::logic_error("OvikAdsIOS::GetIsCappingEnabled - not implemented"); }

}  // namespace Kestrova::OvikAdsPackage
