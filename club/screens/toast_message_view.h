#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/type_builder.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Kestrova::Subscription::UI {

class DynamicLayoutText;

// One short message: its box fits the text plus padding, slides down from above the top edge
// until its centre sits half its height below the notch, then after `fadeAfter` seconds fades out
// and is gone `showDuration` seconds after it came.
class ToastMessageView : public engine::Component {
  ENGINE_CLASS(ToastMessageView, engine::Component)

 public:
  static constexpr float kSlideTime = 0.35f;

  engine::Handle<engine::RectTransform> localRectTransform;
  engine::Handle<engine::Image> background;
  engine::Handle<DynamicLayoutText> text;
  float showDuration = 3;
  float fadeAfter = 2;
  float heightPadding = 50;
  float widthPadding = 50;

  static void Describe(engine::ComponentBuilder<ToastMessageView>& d);

  engine::RectTransform* RectTransform() const { return localRectTransform.get(); }
  // The text's preferred size plus the padding.
  engine::Vector2 SizeDelta() const;

  void Setup(const std::string& message);
  void UpdateLayout();

 private:
  void Fade(float value);

  engine::Color backgroundColor_;
  engine::Color textColor_;
};

}  // namespace Kestrova::Subscription::UI
