#pragma once

#include <vector>

#include "core/sdk_debug.h"
#include "devtools/sdk_log_queue.h"

namespace Kestrova::Utils::Debug::Console {

// The console's side of SDK debugging that exists before and without the console window: the queue
// of SDK log lines and the services registered so far. The tab's switch rows come with the window.
class ContentSDKDebugging {
 public:
  // SDK log lines not yet shown, newest at index 0.
  static SDKLogQueue logQueue;
  // Every service registered so far, in registration order (a service registered twice is listed
  // twice). Main thread.
  static std::vector<SDKDebug::ServiceName> activated_debug_services;

  static void InitDebugService(SDKDebug::ServiceName _service_name);

  static void ResetForTests();
};

}  // namespace Kestrova::Utils::Debug::Console
