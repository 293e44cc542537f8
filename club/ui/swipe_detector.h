#pragma once

#include "club/ui/subscription_swipe_direction.h"
#include "core/utils/event.h"
#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/type_builder.h"

namespace Kestrova::Subscription::UI {

// Turns a press and drag on its element into at most one swipe per press, reported as soon as the
// pointer is `minSwipeLength` (at the reference resolution, scaled by the screen's area) from where
// it went down. The direction is named the way the content moves: a finger moving left reports
// Right. Its three handlers are bound in scene data to the element's pointer-down, drag and
// pointer-up events.
class SwipeDetector : public engine::Component {
  ENGINE_CLASS(SwipeDetector, engine::Component)

 public:
  float minSwipeLength = 200;
  engine::Vector2 referenceResolution{2000, 2000};
  engine::Vector2 pointerDownPos;
  engine::Vector2 pointerUpPos;
  float adjustedMinSwipeLength = 0;
  bool swipeOccured = false;
  Utils::Event<SubscriptionSwipeDirection> OnSwipeDetected{"SwipeDetector.OnSwipeDetected"};

  static void Describe(engine::ComponentBuilder<SwipeDetector>& d);

  void OnPointerDown();
  void OnPointerDrag() { Track(); }
  void OnPointerUp() { Track(); }

 protected:
  void OnEnabled() override;

 private:
  void Track();
  void Evaluate();
  static engine::Vector2 PointerPosition();
};

}  // namespace Kestrova::Subscription::UI
