/*
 * Drives one service's debug switch. Init binds the row to a service number, reads the stored
 * state and wires the button; Toggle flips the state, stores it, redraws the row and updates the
 * log rows already there. Log rows created later look up isEnabled through the shared list, so a
 * row must be in that list to affect them.
 */
#include "devtools/console/sdk_debugging_entry.h"

#include "core/saved_data.h"
#include "core/sdk_debug.h"
#include "devtools/console/sdk_debugging_log_entry.h"
#include "engine/component_registry.h"
#include "engine/engine_startup.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(SDKDebuggingEntry);

std::vector<engine::Handle<SDKDebuggingEntry>> SDKDebuggingEntry::instances;

ENGINE_ON_STARTUP_RESET(&SDKDebuggingEntry::ResetForTests);

void SDKDebuggingEntry::Describe(engine::ComponentBuilder<SDKDebuggingEntry>& d) {
  d.Field("textTitle", &SDKDebuggingEntry::textTitle)
      .Field("textButton", &SDKDebuggingEntry::textButton)
      .Field("btn", &SDKDebuggingEntry::btn)
      .Field("img", &SDKDebuggingEntry::img)
      .Method("Toggle", &SDKDebuggingEntry::Toggle);
}

void SDKDebuggingEntry::Init(int _filter) {
  filter = _filter;
  const auto service = static_cast<SDKDebug::ServiceName>(_filter);
  instances.push_back(HandleAs<SDKDebuggingEntry>());
  if (engine::Text* title = textTitle.get()) title->SetText(SDKDebug::ServiceNameText(service));
  // Only a stored 1 counts as on. With the default of 0, a service that was never switched starts
  // off.
  isEnabled = SavedData::GetInt(SDKDebug::TestModeKey(service), 0) == 1;
  ShowState();
  if (engine::Button* button = btn.get()) button->onClick.AddListener([this] { Toggle(); });
}

void SDKDebuggingEntry::Toggle() {
  isEnabled = !isEnabled;
  SavedData::SetInt(SDKDebug::TestModeKey(static_cast<SDKDebug::ServiceName>(filter)), isEnabled ? 1 : 0);
  ShowState();
  // Only rows with this switch's service number change; a handle whose row is gone tests false and
  // is skipped.
  for (const auto& marker : SDKDebuggingLogEntry::instances)
    if (marker && marker->filter == filter) marker->object().SetActive(isEnabled);
}

// Word and colour both come from isEnabled, so this has to run after a change to it.
void SDKDebuggingEntry::ShowState() {
  if (engine::Text* label = textButton.get()) label->SetText(isEnabled ? "Enabled" : "Disabled");
  if (engine::Image* image = img.get())
    image->color = isEnabled ? engine::Color(0, 0.8f, 0, 1) : engine::Color(0.9f, 0, 0, 1);
}

}  // namespace Kestrova::Utils::Debug::Console
