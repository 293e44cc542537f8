#pragma once

#include "engine/enabled_components.h"

namespace engine {

class Canvas;

// The enabled canvases of an engine, in creation order, so that the UI finds its root canvases
// without scanning every component.
using CanvasList = EnabledComponents<Canvas>;

}  // namespace engine
