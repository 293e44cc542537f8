#pragma once

#include <string>

#include "platform/recording_native_class.h"

namespace platform {

// Stand-in of the ad-quality SDK:
//   static setUserConsent(bool)
//   static initialize(appKey, config)   config: an object of kConfigClass whose field
//                                       "adQualityInitCallback" holds the init callback proxy
// The SDK answers the start through that proxy with "adQualitySdkInitSuccess()" or
// "adQualitySdkInitFailed(errorName, message)". By default it succeeds from a thread of its own;
// tests script it to fail or to stay silent, and hold the answer until they release it.
class AdQualitySdk : public RecordingNativeClass {
 public:
  static constexpr const char* kClassName = "com.ironsource.adqualitysdk.sdk.IronSourceAdQuality";
  static constexpr const char* kConfigClass = "com.ironsource.adqualitysdk.sdk.ISAdQualityConfig";

  enum class Behaviour { Succeed, Fail, StaySilent };

  AdQualitySdk();

  // How the next starts are answered; Held keeps the answer until ReleaseHeld.
  void Script(Behaviour behaviour, Timing timing = Timing::OtherThread, std::string error_name = "INIT_FAILED",
              std::string message = "invalid app key");
};

}  // namespace platform
