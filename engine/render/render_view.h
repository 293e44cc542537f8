#pragma once

#include "engine/math/matrix4x4.h"
#include "engine/render/color_buffer.h"
#include "engine/render/rasterizer.h"

namespace engine {

// What a renderer draws into while a camera renders: the mapping from world points to the target's
// pixel coordinates, the list collecting its triangles and the sprite-mask coverage of this camera
// (null when no sprite mask is in view).
struct RenderView {
  Matrix4x4 worldToPixels = Matrix4x4::Identity();
  DrawList* list = nullptr;
  const ColorBuffer* mask = nullptr;
};

}  // namespace engine
