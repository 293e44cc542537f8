#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

namespace Vantor {

// Lays a UI rectangle out by percentages of its parent: its anchors span `rect` (x, y, width,
// height in percent). With `screenRatioScale` the height grows with the screen's width to height
// ratio and the rectangle moves down by a quarter of the grown height. Laid out at the first frame
// and again every frame, so it follows screen changes.
class UICanvasScale : public engine::Component {
  ENGINE_CLASS(UICanvasScale, engine::Component)

 public:
  bool screenRatioScale = false;
  engine::Rect rect{0, 0, 100, 100};

  engine::Handle<engine::RectTransform> rectTransform;

  static void Describe(engine::ComponentBuilder<UICanvasScale>& d) {
    d.Field("screenRatioScale", &UICanvasScale::screenRatioScale).Field("rect", &UICanvasScale::rect);
  }

  // Anchors (minimum, maximum) of a rectangle given in percent.
  static std::pair<engine::Vector2, engine::Vector2> Anchors(const engine::Rect& percent);
  // `percent` with its height scaled by the screen's width / height and moved down by a quarter of it.
  static engine::Rect ScaledToScreen(const engine::Rect& percent, int screenWidth, int screenHeight);

  void Layout();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
