/*
 * Runs one endless routine that adds up frame time and toggles the target, fetching it again after
 * the pause in case it was removed meanwhile.
 */
#include "framework/custom_blink.h"

#include "engine/component_registry.h"
#include "engine/engine.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(CustomBlink);

void CustomBlink::OnFirstFrame() { StartRoutine(Blink()); }

engine::Routine CustomBlink::Blink() {
  for (;;) {
    timer_ += engine::GetTime().deltaTime;
    if (timer_ >= interval) {
      timer_ = 0;
      if (auto* target = blinkObj.get()) target->SetActive(false);
      // The timer stands still during this wait, so an interval of 3 blinks about every 3.1
      // seconds.
      co_await engine::WaitSeconds{HIDDEN_TIME};
      if (auto* target = blinkObj.get()) target->SetActive(true);
    }
    co_await engine::WaitFrame{};
  }
}

}  // namespace Vantor
