#pragma once

#include "core/tools/i_ovik_tools_native_bridge.h"
#include "engine/native_value.h"

namespace Kestrova::Tools {

// The back end of the device: the maker's native tools library through the engine's native bridge.
// The library's bridge class is named by the game setting "native_tools_class". In the editor, or
// when the set-up failed, no handles are kept and every operation answers its fallback.
class OvikToolsAndroid : public IOvikToolsNativeBridge {
 public:
  static constexpr int WATCHDOG_TIMEOUT = 3000;
  static constexpr const char* kClassSetting = "native_tools_class";

  void Init(const std::string& event_object_name) override;
  void SetDebugMode(bool enabled) override;
  void SetValue(const std::string& key, const std::string& value) override;
  std::string GetValue(const std::string& key, const std::string& default_value) override;
  void RemoveValue(const std::string& key) override;
  bool ContainsDataInPackage(const std::string& data) override;
  void RequestDeviceId() override;
  void RequestInstallReferer() override;
  void TrackSubscriptionInstall(const std::string& tracking_url) override;
  void TrackSubscriptionClick(const std::string& ad_bundle_id, const std::string& referrer) override;
  void SetProductionAppId(const std::string& production_app_id) override;
  void SetPlatformName(const std::string& platform_name) override;
  void GetValueAsync(const std::string& key, const std::string& default_value) override;
  void SetValueAsync(const std::string& key, const std::string& value) override;
  void RemoveValueAsync(const std::string& key) override;
  std::optional<std::string> GetSharedStoragePath() override;
  std::string encryptAES256(const std::string& data) override;
  std::string decryptAES256(const std::string& data) override;
  int GetCurrentlyUsedMemory() override;
  int GetTotalAvailableMemory() override;
  std::optional<std::string> GetSharedPrefsValue(const std::string& key) override;

  bool HasHandles() const { return nativeBridge != nullptr && activity != nullptr; }

 private:
  void InitNativeBridge(const std::string& event_object_name);
  // A static call of the bridge class made through the bridge handle; none without handles.
  std::optional<engine::NativeValue> CallStatic(const std::string& method, const engine::NativeArgs& args = {});

  engine::NativeObjectRef activity;
  engine::NativeObjectRef context;
  engine::NativeObjectRef nativeBridge;
};

}  // namespace Kestrova::Tools
