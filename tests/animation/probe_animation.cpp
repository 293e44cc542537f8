/*
 * Registers the probe class so that asset files can name it.
 */
#include "probe_animation.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_test_probe, "Kestrova.ScriptedAnimations.Animation_test_probe");

}  // namespace Kestrova::ScriptedAnimations
