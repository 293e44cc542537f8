#pragma once

#include "engine/enabled_components.h"

namespace engine {

class Renderer;
class SpriteMask;

// The enabled renderers and sprite masks of an engine, in creation order, so that a camera finds what
// it draws without scanning every component.
using RendererList = EnabledComponents<Renderer>;
using SpriteMaskList = EnabledComponents<SpriteMask>;

}  // namespace engine
