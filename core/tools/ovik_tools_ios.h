/*
 * Fills the native bridge interface with methods that keep no state and call nothing, so they may
 * run in any order, and a value that was set cannot be read back.
 */
#pragma once

#include "core/tools/i_ovik_tools_native_bridge.h"

namespace Kestrova::Tools {

// The back end of iOS: defaults only (the default value, false, -1, nothing); no events.
class OvikToolsIOS : public IOvikToolsNativeBridge {
 public:
  void Init(const std::string&) override {}
  void SetDebugMode(bool) override {}
  void SetValue(const std::string&, const std::string&) override {}
  std::string GetValue(const std::string& key, const std::string& default_value) override;
  void RemoveValue(const std::string&) override {}
  bool ContainsDataInPackage(const std::string&) override { return false; }
  void RequestDeviceId() override;
  void RequestInstallReferer() override;
  void TrackSubscriptionInstall(const std::string&) override {}
  void TrackSubscriptionClick(const std::string&, const std::string&) override {}
  void SetProductionAppId(const std::string&) override {}
  void SetPlatformName(const std::string&) override {}
  // No reply message follows this call or the two below, so a caller that waits for one needs its
  // own time limit.
  void GetValueAsync(const std::string&, const std::string&) override {}
  void SetValueAsync(const std::string&, const std::string&) override {}
  void RemoveValueAsync(const std::string&) override {}
  std::optional<std::string> GetSharedStoragePath() override { return std::nullopt; }
  // An empty result here does not depend on the input.
  std::string encryptAES256(const std::string&) override { return {}; }
  std::string decryptAES256(const std::string&) override { return {}; }
  int GetCurrentlyUsedMemory() override;
  int GetTotalAvailableMemory() override;
  // None, not an empty text, so callers must test the result before using it.
  std::optional<std::string> GetSharedPrefsValue(const std::string&) override { return std::nullopt; }
};

}  // namespace Kestrova::Tools
