/*
 * Defines the shared queue of log lines and the list of registered services, and registers a reset
 * that empties both together, so that neither keeps entries the other has lost.
 */
#include "devtools/content_sdk_debugging.h"

#include "engine/engine_startup.h"

namespace Kestrova::Utils::Debug::Console {

SDKLogQueue ContentSDKDebugging::logQueue;
std::vector<SDKDebug::ServiceName> ContentSDKDebugging::activated_debug_services;

void ContentSDKDebugging::InitDebugService(SDKDebug::ServiceName _service_name) {
  activated_debug_services.push_back(_service_name);
}

void ContentSDKDebugging::ResetForTests() {
  logQueue.Clear();
  activated_debug_services.clear();
}

ENGINE_ON_STARTUP_RESET(&ContentSDKDebugging::ResetForTests);

}  // namespace Kestrova::Utils::Debug::Console
