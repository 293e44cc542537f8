#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/pointer/pointer_up_handler.h"
#include "engine/render/renderer.h"
#include "framework/tool.h"

namespace Vantor {

class Template44Layer;

// A crayon of the brush colouring scene: pressed, it is picked up, follows the pointer, selects its
// colour (or the magic colour) and brush size on every painting layer and paints at its tip; let go,
// it slides home. A crayon with a lock badge is not picked up: its release starts the badge's flow
// (a rewarded ad or coins), and a completed unlock selects the crayon and stores it as bought. It
// keeps the base tool's drag and trigger handling.
class Template44Tool : public Tool, public engine::PointerUpHandler {
  ENGINE_CLASS(Template44Tool, Tool)

 public:
  static constexpr float MOVEMENT_SPEED = 10.5f;  // world units per second, on the way home
  static constexpr int TOP_LAYER = 4;             // sorting order while held
  static constexpr int BOTTOM_LAYER = 0;          // and while resting

  // ---- Scene data ----
  std::string toolColor;  // decimal text of 0xRRGGBB
  bool magicColor = false;
  bool canFollowMouse = true;
  bool movable = true;

  // ---- State ----
  bool followingMouse = false;
  // Crayon minus pointer at the press. The crayon's own, apart from the base drag's offset, which
  // the base drag retakes when a drag begins.
  engine::Vector3 offset{0, 0, 0};
  engine::Handle<engine::CircleCollider2D> circleCollider;  // the brush tip
  engine::Handle<engine::Renderer> renderer;
  std::vector<engine::Handle<Template44Layer>> layers;

  static void Describe(engine::ComponentBuilder<Template44Tool>& d) {
    d.Field("toolColor", &Template44Tool::toolColor)
        .Field("magicColor", &Template44Tool::magicColor)
        .Field("canFollowMouse", &Template44Tool::canFollowMouse)
        .Field("movable", &Template44Tool::movable)
        .Method("SetColor", &Template44Tool::SetColor);
  }

  // The crayon's colour, or nothing when `toolColor` is not a decimal number of 32 bits.
  static std::optional<std::uint32_t> ParseToolColor(const std::string& text);

  // Raises (true) the crayon's INTERACTIVE event, or stops (false) its INTERACTIVE particles.
  void PlayInteractiveEffect(bool play);
  // Selects the crayon's colour and brush size on every layer.
  void SetColor();
  void MoveToTopLayer(bool top);

  // The press (the engine's collider press on the crayon).
  void OnColliderPressed() override;
  // The release is taken wherever the pointer is lifted (OnPointerUp), not only over the crayon.
  void OnColliderReleased() override {}
  void OnPointerUp(engine::PointerEventData& event) override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool colorReported_ = false;  // an unreadable toolColor is logged once
};

}  // namespace Vantor
