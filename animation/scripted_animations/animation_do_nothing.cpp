/*
 * Registers a kind under its full class name and gives it no playback code.
 */
#include "animation/scripted_animations/animation_do_nothing.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_do_nothing, "Kestrova.ScriptedAnimations.Animation_do_nothing");

}  // namespace Kestrova::ScriptedAnimations
