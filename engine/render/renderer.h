#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math/bounds.h"

namespace engine {

struct RenderView;

// The base of everything a camera draws. Renderers are drawn by sorting layer (see SortingLayer),
// then by order within the layer, then farthest from the camera first, then in creation order.
class Renderer : public Component {
  ENGINE_BUILTIN_CLASS(Renderer, Component)

 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  static void Describe(ComponentBuilder<Renderer>& d);

  int sortingLayerValue() const;
  // The drawn area in world space.
  virtual Bounds bounds() const { return Bounds(); }
  // Adds the renderer's triangles for one camera.
  virtual void Render(RenderView& view) { (void)view; }

 protected:
  // A renderer is in its engine's RendererList while enabled; classes that override these call them.
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
