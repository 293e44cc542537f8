/*
 * Registers the lock template asset under the type name "Vantor.LocksPrefabs".
 */
#include "framework/locks_prefabs.h"

namespace Vantor {

ENGINE_REGISTER_DATA_ASSET_AS(LocksPrefabs, "Vantor.LocksPrefabs");

}  // namespace Vantor
