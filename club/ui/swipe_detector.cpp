/*
 * Compares the pointer's position with where it went down and raises one event when the distance
 * reaches a threshold. Enabling computes that threshold, a press stores the start point and clears
 * the flag, and drag and release both run the same test. The flag then blocks further reports
 * until the next press.
 */
#include "club/ui/swipe_detector.h"

#include <cmath>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(SwipeDetector);

void SwipeDetector::Describe(engine::ComponentBuilder<SwipeDetector>& d) {
  d.Field("minSwipeLength", &SwipeDetector::minSwipeLength)
      .Field("referenceResolution", &SwipeDetector::referenceResolution)
      .Method("OnPointerDown", &SwipeDetector::OnPointerDown)
      .Method("OnPointerDrag", &SwipeDetector::OnPointerDrag)
      .Method("OnPointerUp", &SwipeDetector::OnPointerUp);
}

engine::Vector2 SwipeDetector::PointerPosition() {
  const engine::PointerPosition at = engine::Engine::Current().input().mousePosition();
  return engine::Vector2(at.x, at.y);
}

// With the default 200 and 2000 by 2000, a 1080 by 2400 screen gives 200 / 4,000,000 * 2,592,000 =
// 129.6 pixels. It is worked out only here, so a new screen size counts from the next enable.
// Neither side of `referenceResolution` may be zero.
void SwipeDetector::OnEnabled() {
  const auto& screen = engine::GetScreen();
  // By area, not by side.
  adjustedMinSwipeLength = minSwipeLength / (referenceResolution.x * referenceResolution.y) *
                           (static_cast<float>(screen.height) * static_cast<float>(screen.width));
}

void SwipeDetector::OnPointerDown() {
  swipeOccured = false;
  pointerDownPos = PointerPosition();
}

void SwipeDetector::Track() {
  if (swipeOccured) return;
  pointerUpPos = PointerPosition();
  Evaluate();
}

void SwipeDetector::Evaluate() {
  if ((pointerDownPos - pointerUpPos).Magnitude() < adjustedMinSwipeLength) return;
  // The differences are start minus current: a pointer going from x = 800 to 500 gives dx = 300,
  // hence Right. In the same way a falling y gives Up.
  const float dx = pointerDownPos.x - pointerUpPos.x;
  const float dy = pointerDownPos.y - pointerUpPos.y;
  SubscriptionSwipeDirection direction;
  // An exact diagonal counts as vertical.
  if (std::fabs(dx) > std::fabs(dy))
    direction = dx > 0 ? SubscriptionSwipeDirection::Right : SubscriptionSwipeDirection::Left;
  else
    direction = dy > 0 ? SubscriptionSwipeDirection::Up : SubscriptionSwipeDirection::Down;
  OnSwipeDetected.Invoke(direction);
  swipeOccured = true;
}

}  // namespace Kestrova::Subscription::UI
