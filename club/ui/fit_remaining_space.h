#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

// Every frame, sizes `local` to what `targetParent` has left beside `target`: its height (and, with
// `width`, its width) is the parent's less the target's.
class FitRemainingSpace : public engine::Component {
  ENGINE_CLASS(FitRemainingSpace, engine::Component)

 public:
  engine::Handle<engine::RectTransform> local;
  engine::Handle<engine::RectTransform> target;
  engine::Handle<engine::RectTransform> targetParent;
  bool height = true;
  bool width = false;

  static void Describe(engine::ComponentBuilder<FitRemainingSpace>& d);

 protected:
  void OnFrame() override;
};

}  // namespace Kestrova::Subscription::UI
