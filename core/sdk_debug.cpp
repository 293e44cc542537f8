/*
 * Maps SDK services to text and uses that text to build the stored key of each service's test
 * mode. Log stamps a message with the time and inserts it into the console's queue, independently
 * of that mode.
 */
#include "core/sdk_debug.h"

#include "core/saved_data.h"
#include "devtools/console/content_sdk_debugging.h"
#include "engine/clock.h"
#include "engine/engine.h"

namespace Kestrova::Utils::Debug {

std::string SDKDebug::ServiceNameText(ServiceName service) {
  // Indexed by the enum's number, so the order must match ServiceName: 20 gives "Adverty", while
  // 21 falls outside and gives "21".
  static const char* const kNames[] = {
      "OvikAds",        "Chartboost",          "SuperAwesome", "Kidoz",          "IronSourceMediation",
      "AdMobMediation", "StatsTracker",        "HuaweiAds",    "Subscription",   "OvikTools",
      "HuaweiIAP",      "MotraMediation",      "IronSourceAnalytics", "DeepLinking", "GraviteMediation",
      "MotraAnalytics", "Mintegral",           "OdeeoPlayOn",  "Playwire",       "OvikPulse",
      "Adverty",
  };
  const int index = static_cast<int>(service);
  if (index < 0 || index >= static_cast<int>(std::size(kNames))) return std::to_string(index);
  return kNames[index];
}

void SDKDebug::InitDebugService(ServiceName service) { Console::ContentSDKDebugging::InitDebugService(service); }

void SDKDebug::Log(ServiceName service, const std::string& message) {
  // Supplies the time when no engine exists, so logging works before one is created.
  static const engine::Clock system_clock;
  const engine::DateTime now = engine::Engine::HasCurrent() ? engine::Engine::Current().clock().Now() : system_clock.Now();
  Console::ContentSDKDebugging::logQueue.Insert(Console::SDKLog(service, message, now));
}

// DeepLinking gives "SDKDebugging_DeepLinking_enabled". Changing a name in the table would lose
// the setting stored under the old key.
std::string SDKDebug::TestModeKey(ServiceName service) { return "SDKDebugging_" + ServiceNameText(service) + "_enabled"; }

bool SDKDebug::IsServiceInTestMode(ServiceName service) { return SavedData::GetInt(TestModeKey(service), 0) == 1; }

}  // namespace Kestrova::Utils::Debug
