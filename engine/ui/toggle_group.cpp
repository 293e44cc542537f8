/*
 * Tracks registered toggles by handle and switches the others off when one turns on. Switching
 * goes through Toggle::SetIsOn, which calls back into ActiveToggles to decide whether a toggle may
 * go off.
 */
#include "engine/ui/toggle_group.h"

#include "engine/object.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/ui/toggle.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ToggleGroup);

void ToggleGroup::Describe(ComponentBuilder<ToggleGroup>& d) {
  d.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff).Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  for (auto& h : toggles_)
    if (h.get() == &toggle) return;
  toggles_.push_back(toggle.HandleAs<Toggle>());
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  // Handles whose toggle is gone are dropped in the same sweep.
  std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return !h || h.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // Iterates a copy, since SetIsOn runs listeners that may register or unregister toggles.
  for (auto& h : std::vector<Handle<Toggle>>(toggles_))
    if (Toggle* t = h.get(); t && t != &toggle && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& h) { return h && h->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
  const bool keep = allowSwitchOff;
  // Lifted for the loop, or the last toggle still on would refuse to go off; the old value returns
  // afterwards.
  allowSwitchOff = true;
  for (auto& h : std::vector<Handle<Toggle>>(toggles_))
    if (Toggle* t = h.get()) t->SetIsOn(false);
  allowSwitchOff = keep;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& h : toggles_)
    if (Toggle* t = h.get(); t && t->isOn()) out.push_back(t);
  return out;
}

}  // namespace engine
