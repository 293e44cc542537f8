/*
 * Scrolls a list for as long as an arrow is held. The press and release callbacks set just the
 * flag and the starting speed, and the late-frame step does the moving.
 */
#include "templates/dressup/scroll_view_arrow.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(ScrollViewArrow);

void ScrollViewArrow::OnFirstFrame() {
  object().AddComponent<engine::PolygonCollider2D>();
  // Both signs flip together so that an up arrow gains speed too; with the speed alone negated, it
  // would slow down, stop and turn back.
  if (name().ends_with("up_btn")) {
    movingSpeed = -movingSpeed;
    movingSpeedAcceleration = -movingSpeedAcceleration;
  }
  if (auto* renderer = object().GetComponent<engine::SpriteRenderer>()) {
    renderer->sortingLayerName = "UI";
    renderer->sortingOrder = 1;
  }
}

void ScrollViewArrow::OnPointerDown(engine::PointerEventData&) {
  engine::GetLog().Log("Onclick");
  OnClick();
}

void ScrollViewArrow::OnClick() {
  pressed = true;
  currentSpeed = movingSpeed;
}

void ScrollViewArrow::OnPointerUp(engine::PointerEventData&) { pressed = false; }

void ScrollViewArrow::OnLateFrame() {
  if (!pressed) return;
  engine::ScrollRect* list = scrollRect.get();
  engine::RectTransform* content = list ? list->content.get() : nullptr;
  if (!content) return;
  const engine::Vector2 at = content->anchoredPosition();
  content->SetAnchoredPosition(engine::Vector2(at.x, at.y + currentSpeed * engine::GetTime().deltaTime));
  // Added per frame, not per second: at the default values the first held frame moves at 350 and
  // the second at 360.
  currentSpeed += movingSpeedAcceleration;
}

}  // namespace Vantor
