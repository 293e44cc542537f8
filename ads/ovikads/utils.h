/*
 * Gathers the texts by which the house-ad client and its native SDK refer to each other, so that
 * both ends of a message can use one spelling. There is no state and no logic here: the members
 * are compile-time constants, usable without an object and in any order. They are matched as text
 * at run time, so a wrong letter compiles and shows up only as an event that does not arrive.
 */
#pragma once

#include "engine/native_bridge.h"

namespace Kestrova::OvikAdsPackage {

// Constants of the house-ad client: the names of the native SDK's messages (each the name of the
// facade's receiver that takes it) and the Java classes the Android back end reaches.
class Utils {
 public:
  // The scene-object name of the house-ad package (no operation reads it: the facade hands the
  // SDK whatever name its object has).
  static constexpr const char* OVIK_ADS_OBJECT_NAME = "Kestrova";

  // The texts here up to the panel group are also the names of the static fields of OvikAdsIOS. To
  // rename an event, change the receiver, this text and that field together. The constants are
  // plain character pointers, so compare them by content, not with ==.
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_LOADED = "OnInterstitialLoadedCallback";
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_OPENED = "OnInterstitialOpenedCallback";
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_CLICKED = "OnInterstitialClickedCallback";
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_CLOSED = "OnInterstitialClosedCallback";
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_NO_FILL = "OnInterstitialNoFillCallback";
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_ERROR = "OnInterstitialErrorCallback";
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_CACHED = "OnInterstitialCachedCallback";
  // Video interstitials have messages of their own: a loaded video arrives as
  // OnInterstitialVideoLoadedCallback, a loaded plain interstitial as
  // OnInterstitialLoadedCallback. The two texts differ by one word, so check the prefix when
  // copying a line between the groups.
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_LOADED = "OnInterstitialVideoLoadedCallback";
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_OPENED = "OnInterstitialVideoOpenedCallback";
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CLOSED = "OnInterstitialVideoClosedCallback";
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_COMPLETED = "OnInterstitialVideoCompletedCallback";
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CLICKED = "OnInterstitialVideoClickedCallback";
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_NO_FILL = "OnInterstitialVideoNoFillCallback";
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_ERROR = "OnInterstitialVideoErrorCallback";
  static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CACHED = "OnInterstitialVideoCachedCallback";
  // Rewarded video uses the same eight events as the video interstitial and playable groups, so an
  // event added to one kind usually needs a look at the other two.
  static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_LOADED = "OnRewardedVideoLoadedCallback";
  static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_OPENED = "OnRewardedVideoOpenedCallback";
  static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_CLOSED = "OnRewardedVideoClosedCallback";
  static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_COMPLETED = "OnRewardedVideoCompletedCallback";
  static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_CLICKED = "OnRewardedVideoClickedCallback";
  static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_NO_FILL = "OnRewardedVideoNoFillCallback";
  static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_ERROR = "OnRewardedVideoErrorCallback";
  static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_CACHED = "OnRewardedVideoCachedCallback";
  static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_LOADED = "OnPlayableLoadedCallback";
  static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_OPENED = "OnPlayableOpenedCallback";
  static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_CLOSED = "OnPlayableClosedCallback";
  static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_COMPLETED = "OnPlayableCompletedCallback";
  static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_CLICKED = "OnPlayableClickedCallback";
  static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_NO_FILL = "OnPlayableNoFillCallback";
  static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_ERROR = "OnPlayableErrorCallback";
  static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_CACHED = "OnPlayableCachedCallback";
  // The panel texts say Show and Click, not Opened and Clicked as in the other groups. Keep that
  // wording, since the receivers are named the same way.
  static constexpr const char* METHOD_NAME_EVENT_PANEL_LOADED = "OnPanelLoadedCallback";
  static constexpr const char* METHOD_NAME_EVENT_PANEL_SHOW = "OnPanelShowCallback";
  static constexpr const char* METHOD_NAME_EVENT_PANEL_CLICK = "OnPanelClickCallback";
  static constexpr const char* METHOD_NAME_EVENT_PANEL_NO_FILL = "OnPanelNoFillCallback";
  static constexpr const char* METHOD_NAME_EVENT_PANEL_ERROR = "OnPanelErrorCallback";
  // The text says Update, without the final d of the OnConversionModelUpdated field in OvikAdsIOS.
  // The two are separate names, so do not align one with the other by itself.
  static constexpr const char* METHOD_NAME_CONVERSION_MODEL_UPDATE = "OnConversionModelUpdateCallback";
  // Here too the text differs from the field in OvikAdsIOS, which is OnMessageLoggedCallback.
  static constexpr const char* METHOD_NAME_LOGGED_MESSAGE_EVENT = "OnLoggedNativeMessageCallback";
  // Registered with the SDK, but no receiver of this name exists: such requests go unanswered.
  static constexpr const char* METHOD_NAME_PRODUCTION_APP_ID_REQUEST = "RequestProductionAppId";

  // A full Java class name with its package, in dotted form. It is held as text, so the C++
  // compiler cannot notice when the Java class is moved or renamed.
  static constexpr const char* ANDROID_NATIVE_BRIDGE_CLASS = "com.kestrova.motra.MotraBridge";
  // The engine's player class, whose static field "currentActivity" holds the activity.
  static constexpr const char* ANDROID_PLAYER_ACTIVITY_CLASS = engine::NativeBridge::kPlayerClass;
};

}  // namespace Kestrova::OvikAdsPackage
