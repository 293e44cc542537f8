#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

// Whenever its own scale changes, its anchored position becomes `anchoredPosition` scaled by it. An
// element whose scale never changes keeps its scene position.
class ScaleBasedAnchoredPosition : public engine::Component {
  ENGINE_CLASS(ScaleBasedAnchoredPosition, engine::Component)

 public:
  engine::Vector2 anchoredPosition;
  engine::Vector3 previousScale{1, 1, 1};
  engine::Handle<engine::RectTransform> rectTransform;

  static void Describe(engine::ComponentBuilder<ScaleBasedAnchoredPosition>& d);

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace Kestrova::Subscription::UI
