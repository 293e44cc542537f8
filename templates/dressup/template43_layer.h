#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/routine.h"
#include "templates/dressup/flood_fill.h"

namespace Vantor {

// A picture of the fill colouring scene. A tap on it fills the area around the tapped pixel, bounded
// by the picture's dark outlines, with the scene's chosen colour; the fill spreads over several
// frames and the picture shows it as it goes. Several fills may run at once.
class Template43Layer : public engine::Component, public engine::ColliderPointerListener {
  ENGINE_CLASS(Template43Layer, engine::Component)

 public:
  // The upload state of the picture's texture.
  enum class FillState : int { STATE_FILLING = 0, STATE_NOT_FILLING = 1, STATE_FINISH_FILLING = 2 };

  struct Point {
    int x = 0;
    int y = 0;
  };

  // ---- Scene data ----
  int coinsValue = 0;
  int expValue = 0;
  int coloringRange = 3;     // reach of the fill's random jumps, in pixels
  int maxColoringRange = 2;  // the reach for pictures of 50 pixels per unit

  // ---- State ----
  FillState state = FillState::STATE_NOT_FILLING;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  // The readable copy the picture shows.
  std::shared_ptr<engine::Texture2D> texture;
  // The CPU copy of the texture's pixels.
  FillCanvas data;

  static void Describe(engine::ComponentBuilder<Template43Layer>& d) {
    d.Field("coinsValue", &Template43Layer::coinsValue)
        .Field("expValue", &Template43Layer::expValue)
        .Field("coloringRange", &Template43Layer::coloringRange)
        .Field("maxColoringRange", &Template43Layer::maxColoringRange)
        .Method("CompleteLayer", &Template43Layer::CompleteLayer);
  }

  // Pays the picture's coins and experience at its position.
  void CompleteLayer();
  // Starts a fill at the pixel under the pointer, when that pixel takes the chosen colour.
  void CheckIfNeedToFillArea();
  // The fill from a pixel, as a routine of the layer.
  engine::Routine FillArea(int x, int y);

  void OnColliderPressed() override { CheckIfNeedToFillArea(); }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
