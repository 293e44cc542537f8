#pragma once

#include "animation/smart_object_renderer.h"

// The older renderer, kept for the pictures it made: each item turned back by the object's angles;
// the bounds of what draws; the picture framed from the bounds' top left at the main camera's scale
// and named after the number in the object's sprite texture name ("smart/smartObj_<number>.png").
class SmartObjectGenerator : public SmartObjectRenderer {
  ENGINE_CLASS(SmartObjectGenerator, SmartObjectRenderer)

 public:
  static constexpr SmartRenderRules kRules{
      .emptySuffix = ".png",
      .layout = SmartRenderRules::Layout::PerItem,
      .skeletonGrowth = 1.0f,
      .boundsFromRenderers = true,
      .addStoredOffset = false,
      .framing = SmartRenderRules::Framing::TopLeft,
      .idFromTextureName = true,
  };
  SmartObjectGenerator() : SmartObjectRenderer(kRules) {}
};
