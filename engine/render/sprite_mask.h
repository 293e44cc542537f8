#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/render/material.h"

namespace engine {

class Sprite;
struct RenderView;

// Marks where sprite renderers with a mask interaction show: every pixel its sprite covers with an
// alpha above `alphaCutoff`, under the object's full transform. Masks are not drawn themselves.
class SpriteMask : public Component {
  ENGINE_BUILTIN_CLASS(SpriteMask, Component)

 public:
  std::shared_ptr<Sprite> sprite;
  float alphaCutoff = 0.2f;

  static void Describe(ComponentBuilder<SpriteMask>& d);

  // Adds the mask's coverage triangles (drawn into the camera's mask buffer).
  void Render(RenderView& view);

 protected:
  // In its engine's SpriteMaskList while enabled.
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Material material_{"Hidden/SpriteMask"};
};

}  // namespace engine
