#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/render/sprite_renderer.h"

namespace Vantor {

class ColorIndicator;

// The palette picture of the fill colouring scene: a release over one of its fully opaque pixels
// makes that pixel's colour the scene's fill colour and shows it on the indicator.
class Template43Pallete : public engine::Component, public engine::ColliderPointerListener {
  ENGINE_CLASS(Template43Pallete, engine::Component)

 public:
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Handle<ColorIndicator> colorIndicator;

  // Picks the colour under the pointer; true when the pointer lies on the palette's picture (also
  // on a pixel not opaque enough to pick).
  bool GetSpritePixelColorUnderMousePointer();

  void OnColliderReleased() override { GetSpritePixelColorUnderMousePointer(); }

 protected:
  void OnCreate() override;
};

}  // namespace Vantor
