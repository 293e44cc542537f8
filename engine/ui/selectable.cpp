/*
 * Tracks pointer press and hover flags, derives one state from them and the interactable checks,
 * and fades the target graphic to that state's colour. Pointer handlers, SetInteractable and the
 * per-frame step all end in UpdateTransition, which acts only on a change unless told to be
 * instant.
 */
#include "engine/ui/selectable.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Selectable);

void Selectable::Describe(ComponentBuilder<Selectable>& d) {
  d.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectOn(object()).interactable; }

void Selectable::SetInteractable(bool value) {
  interactable = value;
  UpdateTransition(false);
}

// The order sets the priority: disabled hides a press, and a press hides the hover.
SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  pressed_ = true;
  UpdateTransition(false);
}
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  UpdateTransition(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  UpdateTransition(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  UpdateTransition(false);
}

void Selectable::OnEnabled() {
  // An assigned graphic is kept; only an empty handle falls back to a Graphic found through this
  // component.
  if (!targetGraphic) {
    if (Graphic* g = GetComponent<Graphic>()) targetGraphic = g->HandleAs<Graphic>();
  }
  // Flags left over from before the component was disabled are dropped, so it does not come back
  // looking pressed or hovered.
  pressed_ = hovered_ = false;
  UpdateTransition(true);
}

// Canvas groups change without telling; the shown state follows them here.
void Selectable::OnFrame() { UpdateTransition(false); }

void Selectable::UpdateTransition(bool instant) {
  const SelectionState state = currentState();
  // OnFrame calls this each frame, so an unchanged state must return here or the fade would be
  // started over again. `shownOnce_` lets the first call through even when the state equals the
  // initial Normal.
  if (shownOnce_ && state == shown_ && !instant) return;
  shown_ = state;
  shownOnce_ = true;
  Graphic* g = targetGraphic.get();
  if (!g || transition != SelectionTransition::ColorTint) return;
  Color c = colors.normalColor;
  switch (state) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

}  // namespace engine
