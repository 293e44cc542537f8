#pragma once

#include "engine/render/shader.h"

namespace engine {

// The fragment of the standard sprite shaders: the main texture (white when none) × the vertex colour
// × the material tint, each product exact per byte.
bool SpriteFragment(const FragmentInput& in, Color32& out);

// The fragment that writes sprite masks: opaque white where the main texture's alpha is above the
// material's "_Cutoff" (0..1), discarded elsewhere.
bool SpriteMaskFragment(const FragmentInput& in, Color32& out);

}  // namespace engine
