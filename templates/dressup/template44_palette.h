#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"

namespace Vantor {

class ColorIndicator;
class Template44Layer;

// The palette picture of the brush colouring scene: wherever the pointer is released over one of its
// opaque pixels, that pixel's colour becomes the brush colour of every layer and of the indicator.
class Template44Palette : public engine::Component {
  ENGINE_CLASS(Template44Palette, engine::Component)

 public:
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Handle<ColorIndicator> colorIndicator;
  std::vector<engine::Handle<Template44Layer>> layers;

  // A ray of the main camera: a point and a direction.
  struct Ray {
    engine::Vector3 origin;
    engine::Vector3 direction;
  };

  // Picks the colour under the pointer; true when the pointer lies on the palette's picture (also
  // on a pixel too transparent to pick).
  bool GetSpritePixelColorUnderMousePointer();
  // Whether the ray meets the picture's plane; `hit` is the world point where it does.
  bool IntersectsSprite(const Ray& ray, engine::Vector3& hit) const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
