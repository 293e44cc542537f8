/*
 * Declares the calls a platform back end must implement, so that OvikTools can work with any of
 * them through one pointer. Calls with a return type answer at once; the device id, the install
 * referrer and the Async calls return nothing, and OvikTools takes their answers later as native
 * events. Init names the object that receives those events, so it has to come first.
 */
#pragma once

#include <optional>
#include <string>

namespace Kestrova::Tools {

// The device side of the native tools: one back end per platform. Main thread.
class IOvikToolsNativeBridge {
 public:
  virtual ~IOvikToolsNativeBridge() = default;

  virtual void Init(const std::string& event_object_name) = 0;
  virtual void SetDebugMode(bool enabled) = 0;
  virtual void SetValue(const std::string& key, const std::string& value) = 0;
  virtual std::string GetValue(const std::string& key, const std::string& default_value) = 0;
  virtual void RemoveValue(const std::string& key) = 0;
  virtual bool ContainsDataInPackage(const std::string& data) = 0;
  virtual void RequestDeviceId() = 0;
  virtual void RequestInstallReferer() = 0;
  virtual void TrackSubscriptionInstall(const std::string& tracking_url) = 0;
  virtual void TrackSubscriptionClick(const std::string& ad_bundle_id, const std::string& referrer) = 0;
  virtual void SetProductionAppId(const std::string& production_app_id) = 0;
  virtual void SetPlatformName(const std::string& platform_name) = 0;
  // For OvikTools to match a reply to its operation, the reply must carry the same key as was
  // passed here.
  virtual void GetValueAsync(const std::string& key, const std::string& default_value) = 0;
  virtual void SetValueAsync(const std::string& key, const std::string& value) = 0;
  virtual void RemoveValueAsync(const std::string& key) = 0;
  virtual std::optional<std::string> GetSharedStoragePath() = 0;
  virtual std::string encryptAES256(const std::string& data) = 0;
  virtual std::string decryptAES256(const std::string& data) = 0;
  virtual int GetCurrentlyUsedMemory() = 0;
  virtual int GetTotalAvailableMemory() = 0;
  virtual std::optional<std::string> GetSharedPrefsValue(const std::string& key) = 0;
};

}  // namespace Kestrova::Tools
