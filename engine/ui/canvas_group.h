#pragma once

#include "engine/component.h"

namespace engine {

// Settings shared by a UI subtree: its alpha multiplies every graphic below, `interactable` false
// turns every widget below inert (they still take hits, so nothing behind them gets the pointer),
// `blocksRaycasts` false lets the pointer pass through every graphic below. Groups further up count
// too unless `ignoreParentGroups` is set.
class CanvasGroup : public Component {
  ENGINE_BUILTIN_CLASS(CanvasGroup, Component)

 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Describe(ComponentBuilder<CanvasGroup>& d);

  // The combined settings for an object: alpha product and whether it is interactable and hit.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const Object& object);
};

}  // namespace engine
