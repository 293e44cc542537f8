#pragma once

#include "animation/custom_slide.h"
#include "engine/handle.h"
#include "engine/render/sprite_renderer.h"

// Slides its object away and hides it where it passes over the sprite of `mask`, which gets a sprite
// mask of that sprite at the set-up (a mask it already has stays as it is).
class CustomSlideOutToMask : public CustomSlide {
  ENGINE_CLASS(CustomSlideOutToMask, CustomSlide)

 public:
  // The sprite that hides the object.
  engine::Handle<engine::SpriteRenderer> mask;

  static void Describe(engine::ComponentBuilder<CustomSlideOutToMask>& d) {
    d.Field("mask", &CustomSlideOutToMask::mask);
  }

 protected:
  void SetUpMask() override;
};
