/*
 * Registers a kind under its full class name and gives it no playback code.
 */
#include "animation/scripted_animations/animation_random_eyes.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_random_eyes, "Kestrova.ScriptedAnimations.Animation_random_eyes");

}  // namespace Kestrova::ScriptedAnimations
