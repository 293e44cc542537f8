/*
 * Setup drives a toast's whole life: it sets the text, fits the box, notes the starting colours,
 * then starts the slide and the delayed fade together. The fade calls Fade with a value from 0 to
 * 1, and its end removes the object the view sits on.
 */
#include "club/screens/toast_message_view.h"

#include "club/screens/screen_tweens.h"
#include "club/ui/dynamic_layout_text.h"
#include "club/ui/safe_area_helper.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(ToastMessageView);

namespace {

// Red, green and blue are kept, so blending towards this changes only the opacity.
engine::Color Transparent(engine::Color color) {
  color.a = 0;
  return color;
}

// Linear in each channel: an alpha going from 1 to 0 is 0.75 at t = 0.25.
engine::Color Blend(const engine::Color& from, const engine::Color& to, float t) {
  return engine::Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                       from.a + (to.a - from.a) * t);
}

}  // namespace

void ToastMessageView::Describe(engine::ComponentBuilder<ToastMessageView>& d) {
  d.Field("localRectTransform", &ToastMessageView::localRectTransform)
      .Field("background", &ToastMessageView::background)
      .Field("text", &ToastMessageView::text)
      .Field("showDuration", &ToastMessageView::showDuration)
      .Field("fadeAfter", &ToastMessageView::fadeAfter)
      .Field("heightPadding", &ToastMessageView::heightPadding)
      .Field("widthPadding", &ToastMessageView::widthPadding);
}

engine::Vector2 ToastMessageView::SizeDelta() const {
  const DynamicLayoutText* label = text.get();
  // Without a label the box is the padding alone, 50 by 50 with the defaults.
  const engine::Vector2 preferred = label ? label->GetPreferredSizeDelta() : engine::Vector2();
  return preferred + engine::Vector2(widthPadding, heightPadding);
}

void ToastMessageView::UpdateLayout() {
  engine::RectTransform* rect = localRectTransform.get();
  if (rect && text) rect->SetSizeDelta(SizeDelta());
}

void ToastMessageView::Setup(const std::string& message) {
  if (DynamicLayoutText* label = text.get()) label->SetText(message);
  // The box has to fit the new text before its height is read for the slide below.
  UpdateLayout();
  // Fade blends from these stored colours; starting from the current ones would compound the fade
  // at each step.
  if (const engine::Image* image = background.get()) backgroundColor_ = image->color;
  if (const DynamicLayoutText* label = text.get()) textColor_ = label->GetColor();

  if (engine::RectTransform* rect = localRectTransform.get()) {
    // The rect's height is unscaled, hence the factor. With a notch of 40, a height of 100 and a
    // scale of 1, below is 40 + 50 = 90 and the box slides to y = -90.
    const float below =
        SafeAreaHelper::GetTopNotchHeight() + rect->rect().height * 0.5f * rect->object().transform().localScale().y;
    MoveAnchored(*rect, engine::Vector2(0, -below), kSlideTime).SetEase(engine::Ease::InOutCubic);
  }

  // With the defaults the fade waits 2 seconds and runs for 3 - 2 = 1, ending at 3. The duration
  // is positive only while fadeAfter is less than showDuration.
  engine::TweenModule::Value(&object(), 0, 1, showDuration - fadeAfter,
                             [self = HandleAs<ToastMessageView>()](float value) {
                               if (ToastMessageView* view = self.get()) view->Fade(value);
                             })
      .SetDelay(fadeAfter)
      .OnComplete([owner = objectHandle()] {
        // The toast may have been replaced and removed already, so it is looked up through its
        // handle.
        if (engine::Object* toast = owner.get()) engine::Remove(toast);
      });
}

void ToastMessageView::Fade(float value) {
  if (engine::Image* image = background.get())
    image->color = Blend(backgroundColor_, Transparent(backgroundColor_), value);
  if (DynamicLayoutText* label = text.get()) label->SetColor(Blend(textColor_, Transparent(textColor_), value));
}

}  // namespace Kestrova::Subscription::UI
