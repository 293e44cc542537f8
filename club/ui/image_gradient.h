#pragma once

#include "engine/component.h"
#include "engine/math/color32.h"
#include "engine/ui/ui_mesh_modifier.h"

namespace Kestrova::Subscription::UI {

// A four-corner colour gradient over the graphic on its object. The mesh is turned into a plain
// triangle list and its first quad (list positions 0 to 5: bottom-left, top-left, top-right;
// top-right, bottom-right, bottom-left) gets the corner colours; later vertices keep theirs, so a
// sliced or tiled image has the gradient on its first quad only.
class ImageGradient : public engine::Component, public engine::UiMeshModifier {
  ENGINE_CLASS(ImageGradient, engine::Component)

 public:
  engine::Color32 topLeftColor{255, 255, 255, 255};
  engine::Color32 topRightColor{0, 0, 0, 255};
  engine::Color32 bottomLeftColor{255, 255, 255, 255};
  engine::Color32 bottomRightColor{0, 0, 0, 255};

  static void Describe(engine::ComponentBuilder<ImageGradient>& d);

  void ModifyMesh(engine::UiMesh& mesh) override;
};

}  // namespace Kestrova::Subscription::UI
