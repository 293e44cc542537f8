#pragma once

#include "engine/render/shader.h"

namespace engine {

// The fragment of the standard sprite shaders: the main texture (white when none) × the vertex colour
// × the material tint, each product exact per byte.
bool SpriteFragment(const FragmentInput& in, Color32& out);

}  // namespace engine
