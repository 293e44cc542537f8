#pragma once

#include "engine/pointer/pointer_click_handler.h"
#include "engine/scene_event.h"
#include "engine/ui/selectable.h"

namespace engine {

// Raises `onClick` when clicked while interactable (scene data: "onClick": [{"target": {"ref": id},
// "method": "Open", "arg": "shop"}]).
class Button : public Selectable, public PointerClickHandler {
  ENGINE_BUILTIN_CLASS(Button, Selectable)

 public:
  SceneEvent onClick;

  static void Describe(ComponentBuilder<Button>& d);

  void OnPointerClick(PointerEventData& event) override;
  // Clicks it from code (only while interactable).
  void Press();
};

}  // namespace engine
