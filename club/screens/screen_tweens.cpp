/*
 * Builds the position and alpha tweens that screens and popups share. Each returns the tween by
 * reference, so a caller can still change its ease, take its id or add a completion step.
 */
#include "club/screens/screen_tweens.h"

#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

engine::Tween& MoveAnchored(engine::RectTransform& rect, const engine::Vector2& to, float time) {
  // Both lambdas hold a handle, so a step that runs after the rectangle is gone reads (0, 0) and
  // writes nothing.
  engine::Handle<engine::RectTransform> target = rect.HandleAs<engine::RectTransform>();
  return engine::TweenModule::MoveAnchored(
             rect.object(), [target] { return target ? target->anchoredPosition() : engine::Vector2(0, 0); },
             [target](engine::Vector2 position) {
               if (target) target->SetAnchoredPosition(position);
             },
             to, time)
      .SetEase(engine::Ease::InOutSine);
}

engine::Tween& FadeGroup(engine::CanvasGroup& group, float to, float time) {
  engine::Handle<engine::CanvasGroup> target = group.HandleAs<engine::CanvasGroup>();
  return engine::TweenModule::Alpha(
             group.object(), [target] { return target ? target->alpha : 0.0f; },
             [target](float alpha) {
               if (target) target->alpha = alpha;
             },
             to, time)
      .SetEase(engine::Ease::InOutSine);
}

engine::Vector2 BelowTheScreen() {
  // The offset follows the current screen height: at 1000 it is -2100.
  return engine::Vector2(0, -kSlideInScreens * static_cast<float>(engine::GetScreen().height));
}

engine::Tween& SlideInFromBelow(engine::RectTransform& rect) {
  // The jump below comes first, so the slide starts there and not from the rectangle's present
  // place.
  rect.SetAnchoredPosition(BelowTheScreen());
  return MoveAnchored(rect, engine::Vector2(0, 0));
}

}  // namespace Kestrova::Subscription::UI
