#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Object;
class RectTransform;
}  // namespace engine

namespace Kestrova::Subscription::UI {

// Dots (the holder's direct children) fly out from the centre to a circle, the holder turns, the
// dots fly back in, and again, until the component is disabled.
class CircularLoadingAnimation : public engine::Component {
  ENGINE_CLASS(CircularLoadingAnimation, engine::Component)

 public:
  engine::Handle<engine::RectTransform> holder;
  float radius = 50;
  float initialAngleOffset = 0;
  float moveInOutTime = 0.15f;
  float rotateByDegrees = 180;
  float rotateTime = 0.15f;
  float delay = 0;
  std::vector<engine::Handle<engine::Object>> children;

  static void Describe(engine::ComponentBuilder<CircularLoadingAnimation>& d);

  void StartAnimation();

 protected:
  void OnDisabled() override;

 private:
  void MoveOut();
  void Rotate();
  void MoveIn();
  void CancelAll();

  bool childrenTaken_ = false;
};

}  // namespace Kestrova::Subscription::UI
