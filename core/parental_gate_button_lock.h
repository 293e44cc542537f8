#pragma once

#include "engine/component.h"
#include "engine/scene_event.h"

// The lock of one action meant for grown-ups: the parental gate fires exactly one of its events per
// showing. The gated button's click calls ShowParentalGate, which opens the scene's gate for it.
class ParentalGateButtonLock : public engine::Component {
  ENGINE_CLASS(ParentalGateButtonLock, engine::Component)

 public:
  engine::SceneEvent onCorrectAnswer;
  engine::SceneEvent onWrongAnswer;
  engine::SceneEvent onClose;

  static void Describe(engine::ComponentBuilder<ParentalGateButtonLock>& d) {
    d.Field("onCorrectAnswer", &ParentalGateButtonLock::onCorrectAnswer)
        .Field("onWrongAnswer", &ParentalGateButtonLock::onWrongAnswer)
        .Field("onClose", &ParentalGateButtonLock::onClose)
        .Method("ShowParentalGate", &ParentalGateButtonLock::ShowParentalGate);
  }

  // Opens the live gate for this lock (an error is logged when the scene has none).
  void ShowParentalGate();
};
