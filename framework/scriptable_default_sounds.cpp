/*
 * Registers the sound bank as a data asset under a namespaced type name.
 */
#include "framework/scriptable_default_sounds.h"

namespace Vantor {

ENGINE_REGISTER_DATA_ASSET_AS(ScriptableDefaultSounds, "Vantor.ScriptableDefaultSounds");

}  // namespace Vantor
