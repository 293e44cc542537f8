/*
 * Forwards ad operations to static Java methods of the SDK's bridge class, choosing each method by
 * looking up the operation's name in one constant table. InitNativeBridge comes first: it fetches
 * the activity, the application context and the bridge object, then tells the SDK which engine
 * object and which message names to report to. The other operations go through Call, which finds
 * the row, checks the handles that row needs, puts them ahead of the operation's own arguments
 * where the row says so, and makes the call. If a needed handle is missing or the row has no Java
 * method, nothing is sent and the getters answer a default.
 */
#include "ads/ovikads/ovik_ads_android.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "ads/ad_offset_extensions.h"
#include "ads/ovikads/utils.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/native_bridge.h"

namespace Kestrova::OvikAdsPackage {

namespace {

// The handles an operation passes ahead of its own arguments.
enum class Handles { None, Context, ActivityContext };

// The handles an operation needs present, else it does nothing.
enum Needs : unsigned { kBridge = 1u, kActivity = 2u, kContext = 4u };

// One row of the dispatch table. What is passed (handles) and what must be present (needs) are
// separate: SetStaticEvents passes no handle, yet is dropped without an activity. A row that
// passes a handle must also list it in needs, because Call pushes the handle without a further
// check.
struct Slot {
  // Position in the interface, or -1 for an operation outside it. The lookup goes by operation
  // name, so this number has no part in choosing the method.
  int slot;
  // The lookup key. It must match the string given to Call letter for letter, and must be unique,
  // since the first matching row wins.
  const char* operation;
  const char* java_method;  // none: the operation does nothing on Android
  Handles handles;
  // Bits of Needs, tested one by one in Call. A row with a Java method must include kBridge,
  // because Call reads the class name through the bridge handle.
  unsigned needs;
};

// The masks add up as bits: this one is 1 | 4 = 5, the next 1 | 2 = 3 and kAll is 7. With 5, the
// test against kActivity (2) gives 0, so a missing activity does not stop the call.
constexpr unsigned kBridgeContext = kBridge | kContext;
constexpr unsigned kBridgeActivity = kBridge | kActivity;
constexpr unsigned kAll = kBridge | kActivity | kContext;

// The SDK's bridge methods, one row per slot of the interface (slot 0 is InitNativeBridge), then
// the four operations outside it.
constexpr std::array kSlots{
    Slot{0, "InitNativeBridge", nullptr, Handles::None, 0},
    Slot{1, "Init", "init", Handles::Context, kBridgeContext},
    Slot{2, "SetDebugMode", "setDebugMode", Handles::None, kBridge},
    Slot{3, "SetCacheIdleTimeout", "setCacheIdleTimeout", Handles::None, kBridge},
    Slot{4, "SetCacheFailedTimeout", "setCacheFailedTimeout", Handles::None, kBridge},
    Slot{5, "SetCacheHandleTimeout", "setCacheHandleTimeout", Handles::None, kBridge},
    Slot{6, "SetConnectionSpeedLimit", "setConnectionSpeedLimit", Handles::None, kBridge},
    Slot{7, "SetConnectionTimeout", "setConnectionTimeout", Handles::None, kBridge},
    Slot{8, "SetSpeedTestPacketUrl", "setSpeedTestPacketUrl", Handles::None, kBridgeActivity},
    Slot{9, "SetSpeedTestPacketSize", "setSpeedTestPacketSize", Handles::None, kBridge},
    Slot{10, "SetVastUrl", "setVastUrl", Handles::None, kBridge},
    Slot{11, "InitSharedData", nullptr, Handles::None, 0},
    Slot{12, "AddFilter", "addFilter", Handles::None, kBridge},
    Slot{13, "RemoveFilter", "removeFilter", Handles::None, kBridge},
    Slot{14, "GetFilters", "getFilters", Handles::None, kBridge},
    Slot{15, "SetTargetAdCampaign", "setTargetAdCampaign", Handles::None, kBridge},
    Slot{16, "GetTargetAdCampaign", "getTargetAdCampaign", Handles::None, kBridge},
    Slot{17, "GetConversionModel", "getConversionModelJson", Handles::None, kBridge},
    Slot{18, "SetCacheStaticLimit", "setCacheStaticLimit", Handles::None, kBridge},
    Slot{19, "SetCacheVideoLimit", "setCacheVideoLimit", Handles::None, kBridge},
    Slot{20, "SetCachePanelLimit", "setCachePanelLimit", Handles::None, kBridge},
    Slot{21, "SetCachedAdsQueueLimit", "setCachedAdsQueueLimit", Handles::None, kBridge},
    Slot{22, "SetAutoCacheStaticState", "setAutoCacheStaticState", Handles::None, kBridge},
    Slot{23, "SetAutoCacheVideoState", "setAutoCacheVideoState", Handles::None, kBridge},
    Slot{24, "SetAutoCachePanelState", "setAutoCachePanelState", Handles::None, kBridge},
    Slot{25, "SetCachedAdsQueueState", "setCachedAdsQueueState", Handles::None, kBridge},
    Slot{26, "LoadInterstitial", "loadInterstitial", Handles::Context, kBridgeContext},
    Slot{27, "ShowInterstitial", "showInterstitial", Handles::Context, kBridgeContext},
    Slot{28, "ShowCachedInterstitial", "showCachedInterstitial", Handles::Context, kBridgeContext},
    Slot{29, "LoadInterstitialVideo", "loadInterstitialVideo", Handles::Context, kBridgeContext},
    Slot{30, "ShowInterstitialVideo", "showInterstitialVideo", Handles::Context, kBridgeContext},
    Slot{31, "ShowCachedInterstitialVideo", "showCachedInterstitialVideo", Handles::Context, kBridgeContext},
    Slot{32, "InterstitialVideoDuration", "interstitialVideoDuration", Handles::None, kBridge},
    Slot{33, "LoadRewardedVideo", "loadRewardedVideo", Handles::Context, kBridgeContext},
    Slot{34, "ShowRewardedVideo", "showRewardedVideo", Handles::Context, kBridgeContext},
    Slot{35, "ShowCachedRewardedVideo", "showCachedRewardedVideo", Handles::Context, kBridgeContext},
    Slot{36, "SetCloseableVideo", "setCloseableVideo", Handles::None, kBridge},
    Slot{37, "LoadPlayable", "loadPlayable", Handles::Context, kBridgeContext},
    Slot{38, "ShowPlayable", "showPlayable", Handles::Context, kBridgeContext},
    Slot{39, "ShowCachedPlayable", "showCachedPlayable", Handles::Context, kBridgeContext},
    Slot{40, "LoadPanel", "loadPanel", Handles::ActivityContext, kAll},
    Slot{41, "ShowPanel", "showPanel", Handles::ActivityContext, kAll},
    Slot{42, "HidePanel", "hidePanel", Handles::ActivityContext, kAll},
    Slot{43, "SetCampaignCappingState", "setCampaignCappingState", Handles::None, kBridge},
    Slot{44, "SetCreativeCappingState", "setCreativeCappingState", Handles::None, kBridge},
    Slot{45, "SetGameCappingState", "setGameCappingState", Handles::None, kBridge},
    Slot{46, "SetCampaignInRowCappingState", "setCampaignInRowCappingState", Handles::None, kBridge},
    Slot{47, "SetCreativeInRowCappingState", "setCreativeInRowCappingState", Handles::None, kBridge},
    Slot{48, "SetGameInRowCappingState", "setGameInRowCappingState", Handles::None, kBridge},
    Slot{49, "SetCampaignMaxLoadsCappingState", "setCampaignMaxLoadsCappingState", Handles::None, kBridge},
    Slot{50, "SetCreativeMaxLoadsCappingState", "setCreativeMaxLoadsCappingState", Handles::None, kBridge},
    Slot{51, "SetGameMaxLoadsCappingState", "setGameMaxLoadsCappingState", Handles::None, kBridge},
    Slot{52, "SetCampaignsCappedByAdType", "setCampaignsCappedByAdType", Handles::None, kBridge},
    Slot{53, "SetCreativeCappedByAdType", "setCreativeCappedByAdType", Handles::None, kBridge},
    Slot{54, "SetGamesCappedByAdType", "setGamesCappedByAdType", Handles::None, kBridge},
    Slot{55, "SetCampaignsInRowLimit", "setCampaignsInRowLimit", Handles::None, kBridge},
    Slot{56, "SetCreativeInRowLimit", "setCreativeInRowLimit", Handles::None, kBridge},
    Slot{57, "SetGameInRowLimit", "setGameInRowLimit", Handles::None, kBridge},
    Slot{58, "SetCappingPerCampaign", "setCappingPerCampaign", Handles::None, kBridge},
    Slot{59, "SetCappingPerCreative", "setCappingPerCreative", Handles::None, kBridge},
    Slot{60, "SetCappingPerGame", "setCappingPerGame", Handles::None, kBridge},
    Slot{61, "Print", "print", Handles::None, kBridge},
    Slot{62, "TrackInstall", nullptr, Handles::None, 0},
    Slot{63, "SetInstallTrackingUrl", "setInstallTrackingUrl", Handles::None, kBridge},
    Slot{64, "SetSingularEnabled", "setSingularEnabled", Handles::None, kBridge},
    Slot{65, "SetStaticEvents", "setStaticEvents", Handles::None, kBridgeActivity},
    Slot{66, "SetVideoInterstitialEvents", "setVideoInterstitialEvents", Handles::None, kBridgeActivity},
    Slot{67, "SetVideoEvents", "setVideoEvents", Handles::None, kBridgeActivity},
    Slot{68, "SetPlayableEvents", "setPlayableEvents", Handles::None, kBridgeActivity},
    Slot{69, "SetPanelEvents", "setPanelEvents", Handles::None, kBridgeActivity},
    Slot{70, "SetProductionAppIdRequest", "setProductionAppIdRequest", Handles::None, kBridgeActivity},
    // The SDK's method lacks the final d of the operation's name.
    Slot{71, "SetConversionModelUpdated", "setConversionModelUpdate", Handles::None, kBridgeActivity},
    Slot{72, "SetLoggedMessageEvent", "setLoggedMessageEvent", Handles::None, kBridgeActivity},
    // Slots 73 to 80, the callback setters, do nothing here.
    Slot{-1, "SetIsCappingEnabled", "setIsCappingEnabled", Handles::None, kBridge},
    Slot{-1, "GetIsCappingEnabled", "getIsCappingEnabled", Handles::None, kBridge},
    Slot{-1, "SetProductionAppId", "setProductionAppId", Handles::None, kBridge},
    Slot{-1, "SetPlatformName", "setPlatformName", Handles::None, kBridge},
};

// Scans the rows in order and compares text, not pointers, so a literal from another place still
// matches. The result refers into the constant table and stays valid for the life of the program.
const Slot& FindSlot(std::string_view operation) {
  for (const Slot& slot : kSlots)
    if (operation == slot.operation) return slot;
  // Reached when a method and the table disagree on a name. Call looks up the row before it checks
  // any handle, so a misspelt name throws even where the operation would otherwise do nothing,
  // such as in the editor. Slots 73 to 80 have no row, so their names must not be given to Call.
  throw std::logic_error("OvikAdsAndroid - no slot " + std::string(operation));
}

// Fixes the value as a 32-bit integer before it goes into the NativeValue variant, so the integer
// settings all reach the bridge call as the same alternative. Booleans and strings are passed
// without such a step.
engine::NativeValue Int(int value) { return static_cast<std::int32_t>(value); }

}  // namespace

// Must run before the other operations can have any effect, since this is where the three handles
// are filled. A second call fetches them again and sends the message names again under the new
// object name.
void OvikAdsAndroid::InitNativeBridge(const std::string& _obj_name) {
  engine::Engine& engine = engine::Engine::Current();
  // Leaves before any handle is fetched. If none was set earlier, later operations fail the bridge
  // check in Call and quietly do nothing, so the game can run the same calls in the editor.
  if (engine.application().isEditor()) return;
  engine::NativeBridge& bridge = engine.nativeBridge();
  // The order matters: the context is asked of the activity, and the bridge's getInstance takes
  // the activity as its argument, so the activity has to be fetched first.
  activity = bridge.GetStatic<engine::NativeObjectRef>(Utils::ANDROID_PLAYER_ACTIVITY_CLASS, "currentActivity");
  // This is the application's context, not the activity itself. Rows marked Context receive this
  // handle, and panel rows receive both.
  context = bridge.Call<engine::NativeObjectRef>(activity, "getApplicationContext");
  // Assigned before the event setters below, because each of them goes through Call and would be
  // dropped without a bridge. The setters also need the activity, but not the context.
  nativeBridge =
      bridge.CallStatic<engine::NativeObjectRef>(Utils::ANDROID_NATIVE_BRIDGE_CLASS, "getInstance", activity);

  using U = Utils;
  // The names are matched by position only. All parameters are strings, so two swapped names would
  // still compile and would send one ad event to another event's receiver. In this group clicked
  // comes before closed.
  SetStaticEvents(_obj_name, U::METHOD_NAME_EVENT_INTERSTITIAL_LOADED, U::METHOD_NAME_EVENT_INTERSTITIAL_OPENED,
                  U::METHOD_NAME_EVENT_INTERSTITIAL_CLICKED, U::METHOD_NAME_EVENT_INTERSTITIAL_CLOSED,
                  U::METHOD_NAME_EVENT_INTERSTITIAL_NO_FILL, U::METHOD_NAME_EVENT_INTERSTITIAL_ERROR,
                  U::METHOD_NAME_EVENT_INTERSTITIAL_CACHED);
  // The order differs from the static group: after opened come closed, completed and clicked. The
  // rewarded video and playable groups follow this same order, while the panel group has only
  // loaded, show, click, no fill and error.
  SetVideoInterstitialEvents(
      _obj_name, U::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_LOADED, U::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_OPENED,
      U::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CLOSED, U::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_COMPLETED,
      U::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CLICKED, U::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_NO_FILL,
      U::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_ERROR, U::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CACHED);
  SetVideoEvents(_obj_name, U::METHOD_NAME_EVENT_REWARDED_VIDEO_LOADED, U::METHOD_NAME_EVENT_REWARDED_VIDEO_OPENED,
                 U::METHOD_NAME_EVENT_REWARDED_VIDEO_CLOSED, U::METHOD_NAME_EVENT_REWARDED_VIDEO_COMPLETED,
                 U::METHOD_NAME_EVENT_REWARDED_VIDEO_CLICKED, U::METHOD_NAME_EVENT_REWARDED_VIDEO_NO_FILL,
                 U::METHOD_NAME_EVENT_REWARDED_VIDEO_ERROR, U::METHOD_NAME_EVENT_REWARDED_VIDEO_CACHED);
  SetPlayableEvents(_obj_name, U::METHOD_NAME_EVENT_PLAYABLE_LOADED, U::METHOD_NAME_EVENT_PLAYABLE_OPENED,
                    U::METHOD_NAME_EVENT_PLAYABLE_CLOSED, U::METHOD_NAME_EVENT_PLAYABLE_COMPLETED,
                    U::METHOD_NAME_EVENT_PLAYABLE_CLICKED, U::METHOD_NAME_EVENT_PLAYABLE_NO_FILL,
                    U::METHOD_NAME_EVENT_PLAYABLE_ERROR, U::METHOD_NAME_EVENT_PLAYABLE_CACHED);
  SetPanelEvents(_obj_name, U::METHOD_NAME_EVENT_PANEL_LOADED, U::METHOD_NAME_EVENT_PANEL_SHOW,
                 U::METHOD_NAME_EVENT_PANEL_CLICK, U::METHOD_NAME_EVENT_PANEL_NO_FILL,
                 U::METHOD_NAME_EVENT_PANEL_ERROR);
  // The last three registrations carry one message name each, so their calls have two arguments:
  // the object and the name.
  SetProductionAppIdRequest(_obj_name, U::METHOD_NAME_PRODUCTION_APP_ID_REQUEST);
  SetConversionModelUpdated(_obj_name, U::METHOD_NAME_CONVERSION_MODEL_UPDATE);
  SetLoggedMessageEvent(_obj_name, U::METHOD_NAME_LOGGED_MESSAGE_EVENT);
}

// The single way out for operations. It answers nullopt when no call is made, which the getters
// turn into their defaults and the setters ignore. For example, LoadInterstitial sends (context),
// SetDebugMode(true) sends (true), and HidePanel(true) sends (activity, context, true).
std::optional<engine::NativeValue> OvikAdsAndroid::Call(const char* operation, engine::NativeArgs values) {
  const Slot& slot = FindSlot(operation);
  // Covers InitNativeBridge, InitSharedData and TrackInstall, whose rows name no Java method.
  // Their needs are 0, so without this line they would pass the handle checks and go on with a
  // null method name.
  if (slot.java_method == nullptr) return std::nullopt;
  // This check also protects the class name lookup at the end, which goes through the bridge
  // handle.
  if ((slot.needs & kBridge) && !nativeBridge) return std::nullopt;
  if ((slot.needs & kActivity) && !activity) return std::nullopt;
  if ((slot.needs & kContext) && !context) return std::nullopt;
  engine::NativeArgs args;
  // The activity goes in before the context, and both before the caller's values. The Java method
  // receives its arguments by position, so changing the order of these steps changes what each
  // parameter gets.
  if (slot.handles == Handles::ActivityContext) args.push_back(activity);
  if (slot.handles != Handles::None) args.push_back(context);
  // The list was taken by value, so its elements can be moved out without touching anything the
  // caller still holds.
  for (auto& value : values) args.push_back(std::move(value));
  // The stored bridge object only supplies the class name. The call itself is static, so the
  // method must be a static one on that class.
  return engine::Engine::Current().nativeBridge().CallStaticWith(nativeBridge->ClassName(), slot.java_method, args);
}

// Passes the application context, so it needs both bridge and context. Without either it returns
// without a sign of failure, and the caller cannot tell that the SDK was not started.
void OvikAdsAndroid::Init() { Call("Init"); }
// The plain settings from here on all have this shape: one value, no handle ahead of it, and only
// the bridge required. They do not depend on Init having run here. Values are not range-checked on
// this side, so zero and negative limits go to the SDK as given.
void OvikAdsAndroid::SetDebugMode(bool _status) { Call("SetDebugMode", {_status}); }
void OvikAdsAndroid::SetCacheIdleTimeout(int _limit) { Call("SetCacheIdleTimeout", {Int(_limit)}); }
void OvikAdsAndroid::SetCacheFailedTimeout(int _limit) { Call("SetCacheFailedTimeout", {Int(_limit)}); }
void OvikAdsAndroid::SetCacheHandleTimeout(int _limit) { Call("SetCacheHandleTimeout", {Int(_limit)}); }
void OvikAdsAndroid::SetConnectionSpeedLimit(int _limit) { Call("SetConnectionSpeedLimit", {Int(_limit)}); }
void OvikAdsAndroid::SetConnectionTimeout(int _limit) { Call("SetConnectionTimeout", {Int(_limit)}); }
// Unlike the neighbouring settings, its row also requires the activity, although the activity is
// not passed.
void OvikAdsAndroid::SetSpeedTestPacketUrl(const std::string& _url) { Call("SetSpeedTestPacketUrl", {_url}); }
void OvikAdsAndroid::SetSpeedTestPacketSize(int _size) { Call("SetSpeedTestPacketSize", {Int(_size)}); }
void OvikAdsAndroid::SetVastUrl(const std::string& _url) { Call("SetVastUrl", {_url}); }
// Its row has no Java method, so the suite name is dropped on Android. The call still needs the
// row, since a missing one would throw.
void OvikAdsAndroid::InitSharedData(const std::string& _suite_name) { Call("InitSharedData", {_suite_name}); }
void OvikAdsAndroid::AddFilter(const std::string& _filter) { Call("AddFilter", {_filter}); }
void OvikAdsAndroid::RemoveFilter(const std::string& _filter) { Call("RemoveFilter", {_filter}); }

// An empty list can mean that the SDK has no filters or that no call was made; the caller cannot
// tell the two apart.
std::vector<std::string> OvikAdsAndroid::GetFilters() {
  const auto answer = Call("GetFilters");
  return answer ? engine::FromNativeValue<std::vector<std::string>>(*answer) : std::vector<std::string>{};
}

void OvikAdsAndroid::SetTargetAdCampaign(const std::string& _campaign_id) {
  Call("SetTargetAdCampaign", {_campaign_id});
}

// As with the filters, empty text also stands for a call that could not be made.
std::string OvikAdsAndroid::GetTargetAdCampaign() {
  const auto answer = Call("GetTargetAdCampaign");
  return answer ? engine::FromNativeValue<std::string>(*answer) : std::string();
}

// Answers nullopt in two cases: no call was made, or the answer is not a string. The type is
// tested before std::get, which would throw on another alternative. Only text gets as far as the
// JSON parser.
std::optional<ConversionModel> OvikAdsAndroid::GetConversionModel() {
  const auto answer = Call("GetConversionModel");
  if (!answer || !std::holds_alternative<std::string>(*answer)) return std::nullopt;
  return ConversionModel::FromJson(std::get<std::string>(*answer));
}

void OvikAdsAndroid::SetCacheStaticLimit(int _limit) { Call("SetCacheStaticLimit", {Int(_limit)}); }
void OvikAdsAndroid::SetCacheVideoLimit(int _limit) { Call("SetCacheVideoLimit", {Int(_limit)}); }
void OvikAdsAndroid::SetCachePanelLimit(int _limit) { Call("SetCachePanelLimit", {Int(_limit)}); }
void OvikAdsAndroid::SetCachedAdsQueueLimit(int _limit) { Call("SetCachedAdsQueueLimit", {Int(_limit)}); }
void OvikAdsAndroid::SetAutoCacheStaticState(bool _state) { Call("SetAutoCacheStaticState", {_state}); }
void OvikAdsAndroid::SetAutoCacheVideoState(bool _state) { Call("SetAutoCacheVideoState", {_state}); }
void OvikAdsAndroid::SetAutoCachePanelState(bool _state) { Call("SetAutoCachePanelState", {_state}); }
void OvikAdsAndroid::SetCachedAdsQueueState(bool _state) { Call("SetCachedAdsQueueState", {_state}); }
// Load and show requests for interstitials, videos and playables take the context ahead of
// everything else and need no activity. Only the panel operations pass both.
void OvikAdsAndroid::LoadInterstitial() { Call("LoadInterstitial"); }
void OvikAdsAndroid::ShowInterstitial() { Call("ShowInterstitial"); }
void OvikAdsAndroid::ShowCachedInterstitial() { Call("ShowCachedInterstitial"); }
void OvikAdsAndroid::LoadInterstitialVideo() { Call("LoadInterstitialVideo"); }
void OvikAdsAndroid::ShowInterstitialVideo() { Call("ShowInterstitialVideo"); }
void OvikAdsAndroid::ShowCachedInterstitialVideo() { Call("ShowCachedInterstitialVideo"); }
// Sits among the video requests but behaves as a setting: it passes only the number and needs no
// context.
void OvikAdsAndroid::InterstitialVideoDuration(int _duration) { Call("InterstitialVideoDuration", {Int(_duration)}); }
void OvikAdsAndroid::LoadRewardedVideo() { Call("LoadRewardedVideo"); }
void OvikAdsAndroid::ShowRewardedVideo() { Call("ShowRewardedVideo"); }
void OvikAdsAndroid::ShowCachedRewardedVideo() { Call("ShowCachedRewardedVideo"); }
void OvikAdsAndroid::SetCloseableVideo(bool _state) { Call("SetCloseableVideo", {_state}); }
void OvikAdsAndroid::LoadPlayable() { Call("LoadPlayable"); }
void OvikAdsAndroid::ShowPlayable() { Call("ShowPlayable"); }
void OvikAdsAndroid::ShowCachedPlayable() { Call("ShowCachedPlayable"); }
void OvikAdsAndroid::LoadPanel() { Call("LoadPanel"); }

// Repeats the three checks that the ShowPanel row asks for with kAll. The argument list is built
// before Call starts, so the checks inside Call would come too late to prevent the conversion. If
// the row's needs change, this condition has to change with them.
void OvikAdsAndroid::ShowPanel(bool _animated, Ads::AdOffset _offset) {
  // The offset object is made only for a call that goes out.
  if (!nativeBridge || !activity || !context) return;
  // The Java side receives four arguments in this order: activity, context, the animation flag and
  // the converted offset.
  Call("ShowPanel", {_animated, Ads::AdOffsetExtensions::ToAndroidJavaObject(_offset)});
}

// Takes no offset, so nothing has to be converted and the checks in Call are enough.
void OvikAdsAndroid::HidePanel(bool _animated) { Call("HidePanel", {_animated}); }
void OvikAdsAndroid::SetCampaignCappingState(bool _state) { Call("SetCampaignCappingState", {_state}); }
void OvikAdsAndroid::SetCreativeCappingState(bool _state) { Call("SetCreativeCappingState", {_state}); }
void OvikAdsAndroid::SetGameCappingState(bool _state) { Call("SetGameCappingState", {_state}); }
void OvikAdsAndroid::SetCampaignInRowCappingState(bool _state) { Call("SetCampaignInRowCappingState", {_state}); }
void OvikAdsAndroid::SetCreativeInRowCappingState(bool _state) { Call("SetCreativeInRowCappingState", {_state}); }
void OvikAdsAndroid::SetGameInRowCappingState(bool _state) { Call("SetGameInRowCappingState", {_state}); }
void OvikAdsAndroid::SetCampaignMaxLoadsCappingState(bool _state) { Call("SetCampaignMaxLoadsCappingState", {_state}); }
void OvikAdsAndroid::SetCreativeMaxLoadsCappingState(bool _state) { Call("SetCreativeMaxLoadsCappingState", {_state}); }
void OvikAdsAndroid::SetGameMaxLoadsCappingState(bool _state) { Call("SetGameMaxLoadsCappingState", {_state}); }
void OvikAdsAndroid::SetCampaignsCappedByAdType(bool _state) { Call("SetCampaignsCappedByAdType", {_state}); }
void OvikAdsAndroid::SetCreativeCappedByAdType(bool _state) { Call("SetCreativeCappedByAdType", {_state}); }
void OvikAdsAndroid::SetGamesCappedByAdType(bool _state) { Call("SetGamesCappedByAdType", {_state}); }
void OvikAdsAndroid::SetCampaignsInRowLimit(int _limit) { Call("SetCampaignsInRowLimit", {Int(_limit)}); }
void OvikAdsAndroid::SetCreativeInRowLimit(int _limit) { Call("SetCreativeInRowLimit", {Int(_limit)}); }
void OvikAdsAndroid::SetGameInRowLimit(int _limit) { Call("SetGameInRowLimit", {Int(_limit)}); }
void OvikAdsAndroid::SetCappingPerCampaign(int _limit) { Call("SetCappingPerCampaign", {Int(_limit)}); }
void OvikAdsAndroid::SetCappingPerCreative(int _limit) { Call("SetCappingPerCreative", {Int(_limit)}); }
void OvikAdsAndroid::SetCappingPerGame(int _limit) { Call("SetCappingPerGame", {Int(_limit)}); }
void OvikAdsAndroid::Print(const std::string& _tag, const std::string& _message) { Call("Print", {_tag, _message}); }
// Has a row but no Java method, so it does nothing on Android, whatever handles are present.
void OvikAdsAndroid::TrackInstall() { Call("TrackInstall"); }
void OvikAdsAndroid::SetInstallTrackingUrl(const std::string& _url) { Call("SetInstallTrackingUrl", {_url}); }
void OvikAdsAndroid::SetSingularEnabled(bool _enabled) { Call("SetSingularEnabled", {_enabled}); }

// Passes eight strings: the receiving object, then seven message names. The event setters need the
// activity to be present as well as the bridge, so they work only after InitNativeBridge has
// fetched both.
void OvikAdsAndroid::SetStaticEvents(const std::string& _object, const std::string& _loaded, const std::string& _opened,
                                     const std::string& _clicked, const std::string& _closed,
                                     const std::string& _no_fill, const std::string& _error,
                                     const std::string& _cached) {
  Call("SetStaticEvents", {_object, _loaded, _opened, _clicked, _closed, _no_fill, _error, _cached});
}

// Nine strings, the object and eight names. The parameter order here must stay equal to the order
// at the call in InitNativeBridge and in the list below, since nothing but position ties a name to
// its event.
void OvikAdsAndroid::SetVideoInterstitialEvents(const std::string& _object, const std::string& _loaded,
                                                const std::string& _opened, const std::string& _closed,
                                                const std::string& _completed, const std::string& _clicked,
                                                const std::string& _no_fill, const std::string& _error,
                                                const std::string& _cached) {
  Call("SetVideoInterstitialEvents",
       {_object, _loaded, _opened, _closed, _completed, _clicked, _no_fill, _error, _cached});
}

void OvikAdsAndroid::SetVideoEvents(const std::string& _object, const std::string& _loaded, const std::string& _opened,
                                    const std::string& _closed, const std::string& _completed,
                                    const std::string& _clicked, const std::string& _no_fill, const std::string& _error,
                                    const std::string& _cached) {
  Call("SetVideoEvents", {_object, _loaded, _opened, _closed, _completed, _clicked, _no_fill, _error, _cached});
}

void OvikAdsAndroid::SetPlayableEvents(const std::string& _object, const std::string& _loaded,
                                       const std::string& _opened, const std::string& _closed,
                                       const std::string& _completed, const std::string& _clicked,
                                       const std::string& _no_fill, const std::string& _error,
                                       const std::string& _cached) {
  Call("SetPlayableEvents", {_object, _loaded, _opened, _closed, _completed, _clicked, _no_fill, _error, _cached});
}

void OvikAdsAndroid::SetPanelEvents(const std::string& _object, const std::string& _loaded, const std::string& _show,
                                    const std::string& _click, const std::string& _no_fill, const std::string& _error) {
  Call("SetPanelEvents", {_object, _loaded, _show, _click, _no_fill, _error});
}

void OvikAdsAndroid::SetProductionAppIdRequest(const std::string& _object,
                                               const std::string& _production_app_id_request) {
  Call("SetProductionAppIdRequest", {_object, _production_app_id_request});
}

// The string given to Call is the table key and keeps its final d. The Java spelling appears only
// in the row, so renaming one does not require renaming the other.
void OvikAdsAndroid::SetConversionModelUpdated(const std::string& _object,
                                               const std::string& _conversion_model_updated) {
  Call("SetConversionModelUpdated", {_object, _conversion_model_updated});
}

void OvikAdsAndroid::SetLoggedMessageEvent(const std::string& _object,
                                           const std::string& _logged_message_event_method) {
  Call("SetLoggedMessageEvent", {_object, _logged_message_event_method});
}

// One of the four operations with slot -1. They use the same table and the same bridge check as
// the interface operations.
void OvikAdsAndroid::SetIsCappingEnabled(bool _state) { Call("SetIsCappingEnabled", {_state}); }

// Without a bridge the answer is true, so capping counts as enabled until the SDK can say
// otherwise. A preceding SetIsCappingEnabled(false) that was dropped for lack of a bridge is not
// remembered here.
bool OvikAdsAndroid::GetIsCappingEnabled() {
  const auto answer = Call("GetIsCappingEnabled");
  return answer ? engine::FromNativeValue<bool>(*answer) : true;
}

void OvikAdsAndroid::SetProductionAppId(const std::string& _production_app_id) {
  Call("SetProductionAppId", {_production_app_id});
}

void OvikAdsAndroid::SetPlatformName(const std::string& _platform_name) { Call("SetPlatformName", {_platform_name}); }

}  // namespace Kestrova::OvikAdsPackage
