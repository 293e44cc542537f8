/*
 * A matching key raises the playing flag and notes the frame number, and the per-frame step lowers
 * the flag in a later frame.
 */
#include "animation/custom_animation.h"

#include "engine/component_registry.h"
#include "engine/engine.h"

ENGINE_REGISTER_COMPONENT(CustomAnimation);

void CustomAnimation::Describe(engine::ComponentBuilder<CustomAnimation>& d) {
  d.Field("animationType", &CustomAnimation::animationType)
      .Field("direction", &CustomAnimation::direction)
      .Field("anchor", &CustomAnimation::anchor)
      .Field("maskSize", &CustomAnimation::maskSize)
      .Field("speed", &CustomAnimation::speed);
}

void CustomAnimation::TriggerAnimation(Event key) {
  if (key != animationType) return;
  isCustomAnimPlaying = true;
  // Triggered in frame 7, the flag outlasts an OnFrame of frame 7 and falls in frame 8.
  m_triggeredFrame = engine::GetTime().frameCount;
}

void CustomAnimation::OnFrame() {
  // Nothing moves, so nothing is left to wait for once a frame has passed.
  if (isCustomAnimPlaying && engine::GetTime().frameCount > m_triggeredFrame) isCustomAnimPlaying = false;
}
