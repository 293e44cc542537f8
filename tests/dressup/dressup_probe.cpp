/*
 * Registers the probe animation kind under its full name string.
 */
#include "dressup_probe.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_dressup_probe, "Kestrova.ScriptedAnimations.Animation_dressup_probe");

}  // namespace Kestrova::ScriptedAnimations
