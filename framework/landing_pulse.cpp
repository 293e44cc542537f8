/*
 * Animates collected items: FlyStep is called once a frame until it answers false, and
 * LandingPulse is a routine that spreads its scaling over frames.
 */
#include "framework/landing_pulse.h"

#include <cmath>

#include "engine/engine.h"

namespace Vantor {

engine::Routine LandingPulse(engine::Handle<engine::Object> target, engine::Vector3 at, std::function<void()> onEnd) {
  if (target) target->transform().SetPosition(at);
  float s = 0.5f;
  bool growing = true;
  bool onePulseDone = false;
  for (;;) {
    // The target may vanish between frames; the routine then ends without calling onEnd.
    if (!target) co_return;
    const float dt = engine::GetTime().deltaTime;
    s += growing ? dt : -dt;
    target->transform().SetLocalScale(engine::Vector3(s, s, s));
    if (target->transform().localScale().x >= 0.625f) {
      growing = false;
    } else if (!growing && target->transform().localScale().x <= 0.5f) {
      if (onePulseDone) {
        co_await engine::WaitFrame{};
        break;
      }
      // The first return to 0.5 only turns the scale round again; the second ends the loop.
      onePulseDone = true;
      growing = true;
    }
    co_await engine::WaitFrame{};
  }
  if (onEnd) onEnd();
}

bool FlyStep(engine::Object& flyer, const engine::Vector3& to, float speed) {
  const engine::Vector3 from = flyer.transform().position();
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  if (std::sqrt(dx * dx + dy * dy) <= 0.1f) return false;
  const engine::Vector3 m = engine::Vector3::MoveTowards(from, to, speed * engine::GetTime().deltaTime);
  // A step of 0.4 in x becomes 0.7, while y and z keep the plain step.
  flyer.transform().SetPosition(engine::Vector3(m.x + (m.x - from.x) * 0.75f, m.y, m.z));
  return true;
}

}  // namespace Vantor
