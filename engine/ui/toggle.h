#pragma once

#include "engine/pointer/pointer_click_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_value_event.h"

namespace engine {

class ToggleGroup;

// On or off, flipped by a click while interactable; `graphic` (the check mark) is shown while on.
// `onValueChanged` gets the new value whenever it changes (SetIsOnWithoutNotify tells no one). In a
// group, turning one on turns the others off.
class Toggle : public Selectable, public PointerClickHandler {
  ENGINE_BUILTIN_CLASS(Toggle, Selectable)

 public:
  Handle<Graphic> graphic;
  Handle<ToggleGroup> group;
  UiValueEvent<bool> onValueChanged;

  static void Describe(ComponentBuilder<Toggle>& d);

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& event) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Set(bool value, bool notify);
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace engine
