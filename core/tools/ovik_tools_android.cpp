/*
 * Forwards tool operations to the native library as static calls, naming each native method by
 * text. Init fetches the activity, context and bridge handles through InitNativeBridge and must
 * run first, since every other native request goes through CallStatic, which sends nothing until
 * the handles exist. The getters turn a missing answer into their own fallback. The shared storage
 * path and the two cipher methods never reach the native side and give fixed answers.
 */
#include "core/tools/ovik_tools_android.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_settings.h"
#include "engine/log.h"
#include "engine/native_bridge.h"

namespace Kestrova::Tools {

using engine::NativeValue;

// Works on local handles and may stop at several points: in the editor, without a class name,
// without an activity or without a bridge object. Each early return leaves the members unset, so
// HasHandles stays false and a later Init tries the whole set-up again.
void OvikToolsAndroid::InitNativeBridge(const std::string& event_object_name) {
  engine::Engine& engine = engine::Engine::Current();
  if (engine.application().isEditor()) return;
  const std::string class_name = engine.gameSettings().GetString(kClassSetting);
  if (class_name.empty()) {
    engine.log().Error("OvikToolsAndroid::InitNativeBridge - the game setting '" + std::string(kClassSetting) +
                       "' names no native tools class");
    return;
  }
  engine::NativeBridge& bridge = engine.nativeBridge();
  auto current = bridge.GetStatic<engine::NativeObjectRef>(engine::NativeBridge::kPlayerClass, "currentActivity");
  if (!current) return;
  auto application_context = bridge.Call<engine::NativeObjectRef>(current, "getApplicationContext");
  auto handle = bridge.CallStatic<engine::NativeObjectRef>(class_name, "getInstance", current);
  if (!handle) return;
  // The members are filled only once both the activity and the bridge object are there, so a
  // half-finished set-up is never kept.
  activity = current;
  context = application_context;
  nativeBridge = handle;
  // This goes to the bridge object itself, before Init sends "init", so the native side knows the
  // receiver of its messages before it starts.
  bridge.Call(nativeBridge, "setEventObjectName", event_object_name);
}

// A second call keeps the handles and skips InitNativeBridge, so a different event_object_name is
// then not passed on, while "init" and "initAnrWatchdog" are sent again.
void OvikToolsAndroid::Init(const std::string& event_object_name) {
  if (!nativeBridge) InitNativeBridge(event_object_name);
  if (!HasHandles()) return;
  CallStatic("init", {activity, context});
  CallStatic("initAnrWatchdog", {static_cast<std::int32_t>(WATCHDOG_TIMEOUT)});
}

// The class name comes from the handle rather than from the game setting, so a setting changed
// after set-up has no effect on later calls.
std::optional<NativeValue> OvikToolsAndroid::CallStatic(const std::string& method, const engine::NativeArgs& args) {
  if (!HasHandles()) return std::nullopt;
  return engine::Engine::Current().nativeBridge().CallStaticWith(nativeBridge->ClassName(), method, args);
}

void OvikToolsAndroid::SetDebugMode(bool enabled) { CallStatic("setDebugMode", {enabled}); }

void OvikToolsAndroid::SetValue(const std::string& key, const std::string& value) {
  CallStatic("setValue", {key, value});
}

// The default is used on two levels: the native side receives it, and it is applied again here
// when there is no answer or an empty one. A key stored with an empty text therefore reads as the
// default, for example "x" when the default is "x".
std::string OvikToolsAndroid::GetValue(const std::string& key, const std::string& default_value) {
  auto answer = CallStatic("getValue", {key, default_value});
  if (!answer) return default_value;
  const auto text = engine::FromNativeValue<std::string>(*answer);
  return text.empty() ? default_value : text;
}

void OvikToolsAndroid::RemoveValue(const std::string& key) { CallStatic("removeValue", {key}); }

bool OvikToolsAndroid::ContainsDataInPackage(const std::string& data) {
  auto answer = CallStatic("containsDataInPackage", {data});
  // False covers both a native "no" and the case where there is no answer.
  return answer && engine::FromNativeValue<bool>(*answer);
}

void OvikToolsAndroid::RequestDeviceId() { CallStatic("requestDeviceId"); }

void OvikToolsAndroid::RequestInstallReferer() { CallStatic("requestInstallReferer"); }

void OvikToolsAndroid::TrackSubscriptionInstall(const std::string& tracking_url) {
  CallStatic("trackSubscriptionInstall", {tracking_url});
}

void OvikToolsAndroid::TrackSubscriptionClick(const std::string& ad_bundle_id, const std::string& referrer) {
  CallStatic("trackSubscriptionClick", {ad_bundle_id, referrer});
}

void OvikToolsAndroid::SetProductionAppId(const std::string& production_app_id) {
  CallStatic("setProductionAppId", {production_app_id});
}

void OvikToolsAndroid::SetPlatformName(const std::string& platform_name) {
  CallStatic("setPlatformName", {platform_name});
}

void OvikToolsAndroid::GetValueAsync(const std::string& key, const std::string& default_value) {
  CallStatic("getValueAsync", {key, default_value});
}

void OvikToolsAndroid::SetValueAsync(const std::string& key, const std::string& value) {
  CallStatic("setValueAsync", {key, value});
}

void OvikToolsAndroid::RemoveValueAsync(const std::string& key) { CallStatic("removeValueAsync", {key}); }

std::optional<std::string> OvikToolsAndroid::GetSharedStoragePath() { return std::nullopt; }

// The empty text is returned even when the handles are set, so it says nothing about the input.
std::string OvikToolsAndroid::encryptAES256(const std::string&) { return {}; }

std::string OvikToolsAndroid::decryptAES256(const std::string&) { return {}; }

int OvikToolsAndroid::GetCurrentlyUsedMemory() {
  auto answer = CallStatic("getCurrentlyUsedMemory");
  return answer ? engine::FromNativeValue<std::int32_t>(*answer) : -1;
}

int OvikToolsAndroid::GetTotalAvailableMemory() {
  auto answer = CallStatic("getTotalAvailableMemory");
  return answer ? engine::FromNativeValue<std::int32_t>(*answer) : -1;
}

std::optional<std::string> OvikToolsAndroid::GetSharedPrefsValue(const std::string& key) {
  auto answer = CallStatic("getSharedPrefsValue", {key});
  // An answer holding no value counts as none, but an empty text is passed on as a value, unlike
  // in GetValue.
  if (!answer || std::holds_alternative<std::monostate>(*answer)) return std::nullopt;
  return engine::FromNativeValue<std::string>(*answer);
}

}  // namespace Kestrova::Tools
