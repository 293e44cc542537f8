#pragma once

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// Writes nothing; its copies are plain animations.
// Keyword "do_nothing".
class Animation_do_nothing : public ScriptedAnimation {
  ENGINE_CLASS(Animation_do_nothing, ScriptedAnimation)

 public:
  Animation_do_nothing() { m_speedModifier = 1; }
};

}  // namespace Kestrova::ScriptedAnimations
