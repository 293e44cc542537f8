#pragma once

#include "animation/smart_object_renderer.h"

// The renderer the templates call at a scene's end: the items at half the object's scale, rotated
// back by its angles; the picture "smart/smartObj_<imgID>.png" at 100 pixels a unit of the object's
// local space; the offsets of another id the object names (`smartObjectID`) are added to its own.
class SmartObjectGeneratorTemplate45 : public SmartObjectRenderer {
  ENGINE_CLASS(SmartObjectGeneratorTemplate45, SmartObjectRenderer)

 public:
  static constexpr SmartRenderRules kRules{
      .emptySuffix = "_smart.png",
      .layout = SmartRenderRules::Layout::Aligned,
      .skeletonGrowth = 1.6f,
      .boundsFromRenderers = false,
      .addStoredOffset = true,
      .framing = SmartRenderRules::Framing::BottomRight,
      .idFromTextureName = false,
  };
  SmartObjectGeneratorTemplate45() : SmartObjectRenderer(kRules) {}
};
