#pragma once

#include <string>

#include "engine/component.h"

namespace Vantor {

// Marks the active scene as completed: its name + "_completed" holds 1 in the saved data. The
// template's end driver calls `Set` when the scene completes or is skipped.
class SetSceneCompleted : public engine::Component {
  ENGINE_CLASS(SetSceneCompleted, engine::Component)

 public:
  static constexpr const char* KEY_SUFFIX = "_completed";

  static void Describe(engine::ComponentBuilder<SetSceneCompleted>& d) { d.Method("Set", &SetSceneCompleted::Set); }

  void Set();
};

}  // namespace Vantor
