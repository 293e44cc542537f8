#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Vantor {

// Sizes a UI text by the screen: its font size is `ratio` percent of the screen height (whole
// pixels, cut down) and its anchors span `rect` in percent of the parent. Laid out at the first
// frame and again every frame.
class UITextScale : public engine::Component {
  ENGINE_CLASS(UITextScale, engine::Component)

 public:
  float ratio = 10;  // percent of the screen height
  engine::Rect rect{0, 0, 100, 100};

  engine::Handle<engine::Text> text;
  engine::Handle<engine::RectTransform> rectTransform;

  static void Describe(engine::ComponentBuilder<UITextScale>& d) {
    d.Field("ratio", &UITextScale::ratio).Field("rect", &UITextScale::rect);
  }

  // The font size for a screen `screenHeight` pixels high.
  static int FontSize(float ratio, int screenHeight);

  void Layout();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
