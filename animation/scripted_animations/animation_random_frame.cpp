/*
 * Picks a new random frame number when a cycle completes. Initialisation looks up the object's
 * clip for the frame count and puts both clip and frame value on 1.
 */
#include "animation/scripted_animations/animation_random_frame.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random_source.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_random_frame, "Kestrova.ScriptedAnimations.Animation_random_frame");

void Animation_random_frame::SetInitValues() {
  // Cleared first, so an object without a clip does not keep the count of an earlier one.
  m_totalFrames = 0;
  m_externalAnimation = {};
  if (engine::Object* owner = m_mainTransform.get()) {
    if (IMovieClipImitator* clip = IMovieClipImitator::Find(*owner)) {
      m_externalAnimation = dynamic_cast<engine::Component*>(clip)->handle();
      m_totalFrames = clip->totalFrames();
      clip->gotoAndStop(1);
    }
  }
  frame().SetFrame(1);
}

void Animation_random_frame::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  if (f.completed() >= 1) f.SetFrame(engine::Engine::Current().random().Range(1, m_totalFrames + 1));
}

}  // namespace Kestrova::ScriptedAnimations
