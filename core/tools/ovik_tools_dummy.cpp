/*
 * Answers without a native library: requests raise their event through OvikTools with a fixed
 * text, and memory figures come from the engine's application object.
 */
#include "core/tools/ovik_tools_dummy.h"

#include "core/tools/ovik_tools.h"
#include "engine/application.h"
#include "engine/engine.h"

namespace Kestrova::Tools {

std::string OvikToolsDummy::GetValue(const std::string&, const std::string&) { return {}; }

// The event runs before this call returns, so a handler must be set beforehand.
void OvikToolsDummy::RequestDeviceId() {
  OvikTools::TryInvokeEvent(OvikTools::EVENT_ON_RECEIVED_DEVICE_APP_SET_ID, std::string("Editor"));
}

void OvikToolsDummy::RequestInstallReferer() {
  OvikTools::TryInvokeEvent(OvikTools::EVENT_ON_RECEIVED_INSTALL_REFERER,
                            std::string("utm_source=google-play&utm_medium=organic"));
}

int OvikToolsDummy::GetCurrentlyUsedMemory() {
  // Bytes become whole megabytes with the fraction dropped: 5767168 bytes give 5.
  return static_cast<int>(engine::Engine::Current().application().usedHeapSize() / 1048576);
}

int OvikToolsDummy::GetTotalAvailableMemory() {
  return engine::Engine::Current().application().systemMemorySize();
}

}  // namespace Kestrova::Tools
