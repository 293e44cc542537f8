#pragma once

#include "animation/custom_slide.h"
#include "engine/handle.h"
#include "engine/object.h"

// Slides its object into view from behind an invisible mask the size of its own sprite, made at the
// object's place at the set-up (one mask object, "mask_" + the object's name, placed anew at every
// set-up).
class CustomSlideInMasked : public CustomSlide {
  ENGINE_CLASS(CustomSlideInMasked, CustomSlide)

 public:
  // The generated mask's object, none before the first set-up.
  engine::Object* maskObject() const { return m_maskObject.get(); }

 protected:
  void SetUpMask() override;

 private:
  engine::Handle<engine::Object> m_maskObject;
};
