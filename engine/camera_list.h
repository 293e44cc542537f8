#pragma once

#include "engine/enabled_components.h"

namespace engine {

class Camera;

// The enabled cameras of an engine, in creation order, so that finding the main camera does not
// scan every component.
using CameraList = EnabledComponents<Camera>;

}  // namespace engine
