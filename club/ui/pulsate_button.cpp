/*
 * Runs an endless routine that starts one scale sequence per turn and then waits in real time. The
 * base scale is read before the routine starts, because each step is computed from it.
 */
#include "club/ui/pulsate_button.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/tween_module.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(PulsateButton);

void PulsateButton::OnFirstFrame() {
  originalScale = transform().localScale();
  StartRoutine(Pulsate());
}

engine::Routine PulsateButton::Pulsate() {
  co_await engine::WaitSecondsRealtime{kFirstDelay};
  for (;;) {
    if (!object().activeSelf()) co_return;
    engine::Object& self = object();
    // The steps take 0.375 s in all, well within the 2.725 s wait, so sequences don't overlap.
    engine::TweenModule::Sequence(&self)
        .Append(engine::TweenModule::Scale(self, originalScale * 0.9f, 0.075f))
        .Append(engine::TweenModule::Scale(self, originalScale * 1.1f, 0.15f))
        .Append(engine::TweenModule::Scale(self, originalScale, 0.15f))
        .SetIgnoreTimeScale();
    // The next pulse starts when the last step of this one starts, plus the pause.
    co_await engine::WaitSecondsRealtime{0.075f + 0.15f + kPause};
  }
}

}  // namespace Kestrova::Subscription::UI
