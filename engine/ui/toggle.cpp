/*
 * Keeps an on/off state and its check graphic in step with an optional group. Clicks and both
 * setters end in Set, which may refuse a change, and otherwise stores it, tells the group, then
 * updates the graphic and finally calls the listeners. Enabling or SetGroup joins the group;
 * disabling leaves it.
 */
#include "engine/ui/toggle.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::Describe(ComponentBuilder<Toggle>& d) {
  d.Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
  ToggleGroup* g = group.get();
  if (isOn_ == value) return;
  // With toggles A and B in a strict group and only A on, switching A off finds no other active
  // toggle and returns.
  if (!value && g && g->isActiveAndEnabled() && !g->allowSwitchOff && isActiveAndEnabled()) {
    // The group keeps one toggle on: only another turning on switches this one off.
    bool another = false;
    for (Toggle* t : g->ActiveToggles()) another = another || t != this;
    if (!another) return;
  }
  // Stored before the group is told: NotifyToggleOn switches the others off through this same
  // method, and their check above passes only if this toggle already counts as on.
  isOn_ = value;
  if (value && g && g->isActiveAndEnabled()) g->NotifyToggleOn(*this);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
  if (ToggleGroup* old = group.get()) old->UnregisterToggle(*this);
  group = newGroup ? newGroup->HandleAs<ToggleGroup>() : Handle<ToggleGroup>();
  // A disabled toggle only stores the handle; OnEnabled registers it later.
  if (newGroup && isActiveAndEnabled()) {
    newGroup->RegisterToggle(*this);
    if (isOn_) newGroup->NotifyToggleOn(*this);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnEnabled() {
  Selectable::OnEnabled();
  if (ToggleGroup* g = group.get()) {
    g->RegisterToggle(*this);
    if (isOn_) g->NotifyToggleOn(*this);
  }
  ShowGraphic();
}

void Toggle::OnDisabled() {
  if (ToggleGroup* g = group.get()) g->UnregisterToggle(*this);
}

}  // namespace engine
