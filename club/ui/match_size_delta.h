#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

// On Execute (bound in scene data), gives `target` the width and height of `reference`'s rectangle.
class MatchSizeDelta : public engine::Component {
  ENGINE_CLASS(MatchSizeDelta, engine::Component)

 public:
  engine::Handle<engine::RectTransform> target;
  engine::Handle<engine::RectTransform> reference;

  static void Describe(engine::ComponentBuilder<MatchSizeDelta>& d);

  void Execute();
};

}  // namespace Kestrova::Subscription::UI
