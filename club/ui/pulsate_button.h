#pragma once

#include "engine/component.h"
#include "engine/math/vector3.h"
#include "engine/routine.h"

namespace Kestrova::Subscription::UI {

// Draws the eye to a button: 1 s of real time after its first frame, and then every 2.725 s, it
// squeezes to 0.9, swells to 1.1 and settles at its own scale, unaffected by the game's time scale.
// It stops for good once its object is switched off.
class PulsateButton : public engine::Component {
  ENGINE_CLASS(PulsateButton, engine::Component)

 public:
  engine::Vector3 originalScale{1, 1, 1};

  static constexpr float kFirstDelay = 1.0f;
  static constexpr float kPause = 2.5f;

 protected:
  void OnFirstFrame() override;

 private:
  engine::Routine Pulsate();
};

}  // namespace Kestrova::Subscription::UI
