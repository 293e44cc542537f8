/*
 * Runs the console window: it creates tabs with their navigation buttons, shows one tab at a time,
 * and passes log lines to the log tab while setting the warning indicator. Tabs and buttons sit in
 * two separate lists, tied together by a shared name and by the handle each button's listener
 * holds. The two AddTab forms differ only in what they copy and meet in AddTabObject. Visibility
 * rests on buttons_enabled, and the indicator's colour on has_errors.
 */
#include "devtools/console/console.h"

#include <algorithm>

#include "devtools/console/content_text.h"
#include "devtools/console/debug_log.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(Console);

void Console::Describe(engine::ComponentBuilder<Console>& d) {
  d.Field("warningImage", &Console::warningImage)
      .Field("navigation_menu", &Console::navigation_menu)
      .Field("tab_instantiate_object", &Console::tab_instantiate_object)
      .Field("button_template", &Console::button_template)
      .Method("ShowHideButtons", &Console::ShowHideButtons)
      .Method("ClearIndicator", &Console::ClearIndicator)
      .Method("HideAllTabs", &Console::HideAllTabs);
}

void Console::OnCreate() {
  UpdateSizes();
  HideAllTabs();
}

engine::Handle<engine::Object> Console::AddTab(const std::string& _name, const engine::Prefab& _tab) {
  engine::RectTransform* area = tab_instantiate_object.get();
  if (!area) return {};
  return AddTabObject(_name, engine::Instantiate(_tab, &area->object()));
}

engine::Handle<engine::Object> Console::AddTab(const std::string& _name, engine::Object& _tab) {
  engine::RectTransform* area = tab_instantiate_object.get();
  if (!area) return {};
  return AddTabObject(_name, engine::Instantiate(_tab, &area->object()));
}

engine::Handle<engine::Object> Console::AddTabObject(const std::string& _name, engine::Handle<engine::Object> tab) {
  if (!tab) return {};
  // RemoveTab finds the tab and its button by these prefixed names, so renaming either object
  // elsewhere would hide it from removal.
  tab->SetName("Tab-" + _name);
  engine::Handle<engine::Object> button;
  // Without a menu or a button template the tab is still created, but only a direct call to
  // ShowCustomTab can open it.
  if (engine::RectTransform* menu = navigation_menu.get(); menu && button_template) {
    button = engine::Instantiate(*button_template, &menu->object());
    if (button) {
      if (auto* label = button->GetComponentInChildren<engine::Text>(true)) label->SetText(_name);
      button->SetName("Button-" + _name);
      // The listener holds a handle and resolves it at click time. A null result is accepted:
      // ShowCustomTab then just hides the tabs.
      if (auto* click = button->GetComponent<engine::Button>())
        click->onClick.AddListener([this, target = tab] { ShowCustomTab(target.get()); });
    }
  }
  custom_tabs.push_back(tab);
  // A tab may have no button, so the same index in both lists need not mean the same tab.
  if (button) custom_tabs_buttons.push_back(button);
  tab->SetActive(false);
  // A tab added while the bar is open gets a visible button at once; otherwise the button waits
  // for ShowHideButtons.
  if (button) button->SetActive(buttons_enabled);
  UpdateSizes();
  return tab;
}

void Console::RemoveTab(const std::string& _name) {
  auto named = [](const std::string& name) {
    return [name](const engine::Handle<engine::Object>& o) { return o && o->name() == name; };
  };
  if (auto it = std::find_if(custom_tabs.begin(), custom_tabs.end(), named("Tab-" + _name)); it != custom_tabs.end()) {
    engine::RemoveImmediate(it->get());
    custom_tabs.erase(it);
  }
  auto it = std::find_if(custom_tabs_buttons.begin(), custom_tabs_buttons.end(), named("Button-" + _name));
  // A tab that never had a button ends here, already removed by the step above.
  if (it == custom_tabs_buttons.end()) return;
  engine::RemoveImmediate(it->get());
  custom_tabs_buttons.erase(it);
  UpdateSizes();
}

// Sets the left edge to 0 and keeps the right one. A tab stretched over an area 1000 units high
// ends up 854 high: 1000 less 96 at the top and 50 at the bottom.
void Console::UpdateSizes() {
  for (const auto& tab : custom_tabs) {
    engine::RectTransform* rect = tab ? tab->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    rect->SetOffsetMax(engine::Vector2(rect->offsetMax().x, -kTopBar));
    rect->SetOffsetMin(engine::Vector2(0, kBottomBar));
  }
}

void Console::ShowHideButtons() {
  buttons_enabled = !buttons_enabled;
  for (const auto& button : custom_tabs_buttons)
    if (button) button->SetActive(buttons_enabled);
  // Closing the bar closes the open tab too, which would otherwise stay with no button to leave
  // it. Opening the bar again shows no tab until one is chosen.
  if (!buttons_enabled) HideAllTabs();
}

void Console::HideAllTabs() {
  for (const auto& tab : custom_tabs)
    if (tab) tab->SetActive(false);
}

void Console::ShowCustomTab(engine::Object* tab) {
  // Hiding all tabs first is what keeps at most one of the listed tabs visible.
  HideAllTabs();
  if (tab) tab->SetActive(true);
}

void Console::ShowIndicator(bool red) {
  engine::Image* image = warningImage.get();
  if (!image) return;
  image->color = red ? engine::Color(1, 0, 0, 1) : engine::Color(1, 0.92f, 0.016f, 1);
  image->object().SetActive(true);
}

void Console::HandleLog(const DebugLog& _log) {
  // While capture is paused, lines are dropped rather than kept for later, and they don't touch
  // the indicator.
  if (!logsActive) return;
  if (_log.type == DebugLog::kError || _log.type == DebugLog::kException) {
    has_errors = true;
    ShowIndicator(true);
  }
  // An error outranks later warnings until ClearIndicator runs: warning, error, warning shows
  // yellow, red, red.
  if (!has_errors && _log.type == DebugLog::kWarning) ShowIndicator(false);
  if (ContentText* logs = content_logs.get()) logs->AddLog(_log);
}

// Doesn't look at logsActive, so version lines are added even while log capture is paused.
void Console::LogVersion(const std::string& text) {
  if (ContentText* versions = content_versions.get()) versions->AddLog(text, 0, -1);
}

void Console::ClearIndicator() {
  // Hiding the image alone would not be enough: with has_errors still set, later warnings would no
  // longer show.
  has_errors = false;
  if (engine::Image* image = warningImage.get()) image->object().SetActive(false);
}

}  // namespace Kestrova::Utils::Debug::Console
