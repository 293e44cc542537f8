/*
 * Drives the performance pop-up and the hitbox overlay. The saved switch decides whether Init
 * shows the pop-up at start and which way OnClick turns it; the button label is derived from it.
 * The pop-up object is created on first use and afterwards only shown or hidden. For a pop-up to
 * appear from Init, DebugConsole::instance and its input must already be in place, since the
 * pop-up is attached beside that input.
 */
#include "devtools/console/content_general.h"

#include "core/kestrova.h"
#include "core/saved_data.h"
#include "devtools/console/debug_console.h"
#include "devtools/console/input.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_impl.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(ContentGeneral);

void ContentGeneral::Describe(engine::ComponentBuilder<ContentGeneral>& d) {
  d.Field("performanceMonitorEnableButton", &ContentGeneral::performanceMonitorEnableButton)
      .Field("performanceMonitorEnableButtonText", &ContentGeneral::performanceMonitorEnableButtonText)
      .Field("popUpTemplate", &ContentGeneral::popUpTemplate)
      .Field("hitboxAreaTemplate", &ContentGeneral::hitboxAreaTemplate)
      .Method("OnClick", &ContentGeneral::OnClick)
      .Method("TryShowAllButtonsClickArea", &ContentGeneral::TryShowAllButtonsClickArea)
      .Method("RemoveAllHitboxes", &ContentGeneral::RemoveAllHitboxes);
}

bool ContentGeneral::PopUpEnabled() { return SavedData::GetInt(SAVED_DATA_KEY, 0) == 1; }

void ContentGeneral::SetPopUpEnabled(bool value) { SavedData::SetInt(SAVED_DATA_KEY, value ? 1 : 0); }

void ContentGeneral::OnCreate() { hitboxes.clear(); }

void ContentGeneral::Init() {
  if (PopUpEnabled()) EnablePopUp();
  RefreshLabel();
  // The console outlives the tab only in tests; a command left behind then does nothing.
  DebugConsole::AddCommand(
      kCommand, kCommandDescription,
      [tab = HandleAs<ContentGeneral>()](const std::string& text) {
        if (ContentGeneral* general = tab.get()) general->EnablePopUp(text);
      },
      true);
}

void ContentGeneral::RefreshLabel() {
  if (engine::Text* label = performanceMonitorEnableButtonText.get())
    label->SetText(PopUpEnabled() ? TEXT_ENABLED : TEXT_DISABLED);
}

void ContentGeneral::EnablePopUp(const std::string&) {
  if (!popUp) {
    DebugConsole* console = DebugConsole::instance.get();
    Input* input = console ? console->input.get() : nullptr;
    engine::Object* layer = input ? input->object().parent() : nullptr;
    // The pop-up lives in the console's screen layer, beside the unlock field.
    if (!popUpTemplate || !layer) return;
    popUp = engine::Instantiate(*popUpTemplate, layer);
  }
  if (engine::Object* shown = popUp.get()) shown->SetActive(true);
}

void ContentGeneral::DisablePopUp() {
  if (engine::Object* shown = popUp.get()) shown->SetActive(false);
}

void ContentGeneral::OnClick() {
  // The saved switch is read, not the pop-up's visibility. After the "performance" command has
  // shown the pop-up with the switch off, the first click saves 1 and leaves it visible; the
  // second hides it and saves 0.
  if (PopUpEnabled()) {
    DisablePopUp();
    SetPopUpEnabled(false);
  } else {
    EnablePopUp();
    SetPopUpEnabled(true);
  }
  RefreshLabel();
}

void ContentGeneral::OnEnabled() {
  RefreshLabel();
  // Added on each enabling and taken off in OnDisabled, so one click does not toggle the switch
  // twice after the tab is reopened.
  if (engine::Button* button = performanceMonitorEnableButton.get()) button->onClick.AddListener([this] { OnClick(); });
}

void ContentGeneral::OnDisabled() {
  // This drops every listener of the button, including ones added elsewhere.
  if (engine::Button* button = performanceMonitorEnableButton.get()) button->onClick.RemoveAllListeners();
}

void ContentGeneral::TryShowAllButtonsClickArea() {
  // Without this a second call would stack new outlines on the old ones.
  RemoveAllHitboxes();
  if (!hitboxAreaTemplate) return;
  for (engine::Button* button : engine::Engine::Current().FindComponentsOfType<engine::Button>()) {
    if (!button->enabled()) continue;
    // The console's own buttons live under the services' main object.
    if (button->object().GetComponentInParent<Kestrova>(true)) continue;
    engine::Handle<engine::Object> hitbox = engine::Instantiate(*hitboxAreaTemplate, &button->object());
    // The handles are what RemoveAllHitboxes works from; an outline not listed here would stay on
    // its button.
    if (hitbox) hitboxes.push_back(hitbox);
  }
}

void ContentGeneral::RemoveAllHitboxes() {
  while (!hitboxes.empty()) {
    // An outline is a child of its button and may have gone with it, so the handle is checked
    // before removal.
    if (engine::Object* hitbox = hitboxes.back().get()) engine::Remove(hitbox);
    hitboxes.pop_back();
  }
}

}  // namespace Kestrova::Utils::Debug::Console
