/*
 * Sets a log row's visibility from its service's switch when the row is initialised. Later changes
 * come from the switch, which finds the row through the shared list that Init fills and removal
 * prunes.
 */
#include "devtools/console/sdk_debugging_log_entry.h"

#include <algorithm>

#include "devtools/console/sdk_debugging_entry.h"
#include "engine/component_registry.h"
#include "engine/engine_startup.h"
#include "engine/object.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(SDKDebuggingLogEntry);

std::vector<engine::Handle<SDKDebuggingLogEntry>> SDKDebuggingLogEntry::instances;

ENGINE_ON_STARTUP_RESET(&SDKDebuggingLogEntry::ResetForTests);

void SDKDebuggingLogEntry::Init(int _filter) {
  filter = _filter;
  bool visible = false;
  // The loop does not stop at a match, so with several switch rows for one service the last live
  // one decides.
  for (const auto& entry : SDKDebuggingEntry::instances)
    if (entry && entry->filter == _filter) visible = entry->isEnabled;
  object().SetActive(visible);
  instances.push_back(HandleAs<SDKDebuggingLogEntry>());
}

void SDKDebuggingLogEntry::OnRemoved() {
  std::erase_if(instances, [this](const engine::Handle<SDKDebuggingLogEntry>& h) { return !h || h.get() == this; });
}

}  // namespace Kestrova::Utils::Debug::Console
