#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer/pointer_down_handler.h"
#include "engine/pointer/pointer_enter_handler.h"
#include "engine/pointer/pointer_exit_handler.h"
#include "engine/pointer/pointer_up_handler.h"
#include "engine/ui/color_block.h"

namespace engine {

class Graphic;

enum class SelectionTransition { None = 0, ColorTint = 1 };
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

// The base of the widgets: interactable or not (canvas groups above can turn it off too), and a
// state (normal, highlighted under the pointer, pressed, disabled) shown by tinting `targetGraphic`.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  ENGINE_BUILTIN_CLASS(Selectable, Component)

 public:
  bool interactable = true;
  SelectionTransition transition = SelectionTransition::ColorTint;
  ColorBlock colors;
  Handle<Graphic> targetGraphic;

  static void Describe(ComponentBuilder<Selectable>& d);

  // Its own flag and every canvas group above.
  bool IsInteractable() const;
  void SetInteractable(bool value);
  SelectionState currentState() const;

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerEnter(PointerEventData& event) override;
  void OnPointerExit(PointerEventData& event) override;

 protected:
  void OnEnabled() override;
  void OnFrame() override;
  void UpdateTransition(bool instant);

 private:
  bool pressed_ = false;
  bool hovered_ = false;
  SelectionState shown_ = SelectionState::Normal;
  bool shownOnce_ = false;
};

}  // namespace engine
