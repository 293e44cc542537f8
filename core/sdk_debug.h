#pragma once

#include <string>

namespace Kestrova::Utils::Debug {

// Per-service logging into the developer console's SDK log, and the per-service test mode that the
// developer switches in the console.
class SDKDebug {
 public:
  // The member names are part of stored keys and console labels.
  enum class ServiceName {
    OvikAds = 0,
    Chartboost = 1,
    SuperAwesome = 2,
    Kidoz = 3,
    IronSourceMediation = 4,
    AdMobMediation = 5,
    StatsTracker = 6,
    HuaweiAds = 7,
    Subscription = 8,
    OvikTools = 9,
    HuaweiIAP = 10,
    MotraMediation = 11,
    IronSourceAnalytics = 12,
    DeepLinking = 13,
    GraviteMediation = 14,
    MotraAnalytics = 15,
    Mintegral = 16,
    OdeeoPlayOn = 17,
    Playwire = 18,
    OvikPulse = 19,
    Adverty = 20,
  };

  // The member's name ("DeepLinking"); the number as text for a value outside the enumeration.
  static std::string ServiceNameText(ServiceName service);

  // Registers the service with the console's SDK debugging tab. Main thread.
  static void InitDebugService(ServiceName service);
  // Puts a line with the current local time at the front of the console's SDK log queue. Writes
  // nothing to the engine log and ignores the test mode. Any thread.
  static void Log(ServiceName service, const std::string& message);
  // True when the saved int under TestModeKey(service) is exactly 1 (default 0). Main thread.
  static bool IsServiceInTestMode(ServiceName service);
  // "SDKDebugging_" + the member name + "_enabled", written by the console's switch row.
  static std::string TestModeKey(ServiceName service);
};

}  // namespace Kestrova::Utils::Debug
