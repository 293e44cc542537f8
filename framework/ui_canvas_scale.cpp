/*
 * Turns a percentage rectangle into anchors and writes them to the RectTransform found on the same
 * object at the first frame. Without that component each layout does nothing.
 */
#include "framework/ui_canvas_scale.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(UICanvasScale);

std::pair<engine::Vector2, engine::Vector2> UICanvasScale::Anchors(const engine::Rect& percent) {
  return {engine::Vector2(percent.x / 100, percent.y / 100),
          engine::Vector2((percent.x + percent.width) / 100, (percent.y + percent.height) / 100)};
}

engine::Rect UICanvasScale::ScaledToScreen(const engine::Rect& percent, int screenWidth, int screenHeight) {
  // Works on a copy, so the per-frame layout starts from the configured rectangle each time and
  // the scaling does not build up.
  engine::Rect scaled = percent;
  // On a 2000 by 1000 screen, y 30 and height 40 become height 80 and y 30 - 20 = 10.
  scaled.height = percent.height * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  scaled.y = percent.y - 0.25f * scaled.height;
  return scaled;
}

void UICanvasScale::OnFirstFrame() {
  if (auto* own = object().GetComponent<engine::RectTransform>()) rectTransform = own->HandleAs<engine::RectTransform>();
  Layout();
}

void UICanvasScale::OnFrame() { Layout(); }

void UICanvasScale::Layout() {
  engine::RectTransform* target = rectTransform.get();
  if (!target) return;
  const auto& screen = engine::GetScreen();
  // A screen height of zero would be a divisor in the scaling, so the plain rectangle is used
  // then.
  const engine::Rect used = screenRatioScale && screen.height > 0 ? ScaledToScreen(rect, screen.width, screen.height) : rect;
  const auto [min, max] = Anchors(used);
  target->SetAnchors(min, max);
}

}  // namespace Vantor
