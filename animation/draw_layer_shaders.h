#pragma once

#include "engine/render/color_bytes.h"
#include "engine/render/fragment_span.h"
#include "engine/render/shader.h"

namespace Kestrova {

// The painting and erasing layers' shaders and the pixel-counting compute program, registered with the engine
// by name. Textures are read at the nearest texel, edges clamped.
//
// "DrawLayer/Layer": the picture "_ReplaceTex" with its alpha times the alpha of the stroke texture
// "_EraseTex", and times the alpha of "_EraseTexMask" when one is set; alpha-blended.
// "EraseLayer/Layer": the main texture with its alpha times what the stroke texture "_EraseTex" has
// not marked (255 − its alpha); alpha-blended.
// "DrawLayer/DrawStamp" and "DrawLayer/EraseStamp": the stamp's coverage (its main texture's alpha,
// times the vertex colour's alpha) added to or taken from the stroke texture's value, which is kept in
// all four channels, so a stroke pixel reads (v, v, v, v).
// "DrawLayerShader": a compute program whose kernel "CSInit" writes 0 into "ResultBuffer" and whose
// kernel "CSMain" (groups of 8 × 8, one thread a pixel) adds 1 for every pixel of "InputImage" with
// alpha above 0; threads beyond the texture count nothing.
class DrawLayerShaders {
 public:
  static constexpr const char* kLayer = "DrawLayer/Layer";
  static constexpr const char* kEraseLayer = "EraseLayer/Layer";
  static constexpr const char* kDrawStamp = "DrawLayer/DrawStamp";
  static constexpr const char* kEraseStamp = "DrawLayer/EraseStamp";
  static constexpr const char* kProgram = "DrawLayerShader";
  static constexpr const char* kReplaceTex = "_ReplaceTex";
  static constexpr const char* kEraseTex = "_EraseTex";
  static constexpr const char* kEraseTexMask = "_EraseTexMask";

  // Registers whichever of them is missing (the registries may have been reset).
  static void EnsureRegistered();
};

}  // namespace Kestrova
