#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace Vantor {

// Blinks an object: every `interval` seconds of game time it hides `blinkObj` for a tenth of a second.
class CustomBlink : public engine::Component {
  ENGINE_CLASS(CustomBlink, engine::Component)

 public:
  static constexpr float HIDDEN_TIME = 0.1f;

  engine::Handle<engine::Object> blinkObj;
  float interval = 3;  // seconds

  static void Describe(engine::ComponentBuilder<CustomBlink>& d) {
    d.Field("blinkObj", &CustomBlink::blinkObj).Field("interval", &CustomBlink::interval);
  }

 protected:
  void OnFirstFrame() override;

 private:
  engine::Routine Blink();
  float timer_ = 0;
};

}  // namespace Vantor
