#pragma once

#include <string>

namespace Kestrova {

// The ad-quality connector. It starts the ad-quality SDK once the first configuration has been
// applied, and it is what declares the configuration loaded: at once when no SDK key is
// configured, else when the SDK answers its start (success or failure) or 5 s after the start,
// whichever comes first. The SDK's answers and the time-out are brought onto the main thread
// before they touch the configuration's state. Static; main thread.
class SoomlaWrapper {
 public:
  static constexpr const char* SDK_CLASS = "com.ironsource.adqualitysdk.sdk.IronSourceAdQuality";
  static constexpr const char* SDK_CONFIG_CLASS = "com.ironsource.adqualitysdk.sdk.ISAdQualityConfig";
  static constexpr const char* SDK_CALLBACK_INTERFACE = "com.ironsource.adqualitysdk.sdk.ISAdQualityInitCallback";
  static constexpr const char* UID_KEY = "soomla_uid";
  static constexpr const char* UID_CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static constexpr double INIT_TIMEOUT_SECONDS = 5.0;

  // Load-time registration: listens to AppConfig::OnConfigInitialized for the rest of the run.
  static void Init();
  static bool is_initialized() { return initialized_; }
  // `length` characters drawn uniformly from UID_CHARACTERS.
  static std::string RandomString(int length);
  // Mark loaded: STATE_LOADING becomes STATE_LOADED (and the loader's guard is cleared); any
  // other state is left alone.
  static void TimeOut();
  static void SetAppConfigLoaded() { TimeOut(); }

  static void ResetForTests();

 private:
  static void OnAppConfigInitialized();

  static bool initialized_;
  static int generation_;
};

}  // namespace Kestrova
