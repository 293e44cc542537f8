#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class ScrollRect;
}

namespace Kestrova::Subscription::UI {

// Lets an element that takes pointer events (a button in a scroll list) hand its drags and wheel
// turns on to the scroll view around it, so the list scrolls from wherever the drag starts. The
// element carries an event trigger; in the first frame five entries join it, each passing its
// event to the scroll view's handler of the same kind.
class PropagateDrag : public engine::Component {
  ENGINE_CLASS(PropagateDrag, engine::Component)

 public:
  engine::Handle<engine::ScrollRect> scrollView;

  static void Describe(engine::ComponentBuilder<PropagateDrag>& d);

 protected:
  void OnFirstFrame() override;
};

}  // namespace Kestrova::Subscription::UI
