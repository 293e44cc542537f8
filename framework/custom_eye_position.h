#pragma once

#include "engine/component.h"

namespace Vantor {

// Moves a character's eyes toward the camera for the face-paint choice that covers them.
class CustomEyePosition : public engine::Component {
  ENGINE_CLASS(CustomEyePosition, engine::Component)

 public:
  static constexpr const char* FACEPAINT_KEY = "SelectedVorinaFacepaint";
  static constexpr int FACEPAINT_OVER_EYES = 2;
  static constexpr float FORWARD = -0.3f;

  static void Describe(engine::ComponentBuilder<CustomEyePosition>&) {}

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
