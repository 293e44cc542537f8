#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class Image;
}

namespace Kestrova::Subscription::Catalogue {

// A bar whose fill is a fraction of its background's width.
class ProgressBarView : public engine::Component {
  ENGINE_CLASS(ProgressBarView, engine::Component)

 public:
  engine::Handle<engine::Image> backgroundImage;
  engine::Handle<engine::Image> fillImage;

  static void Describe(engine::ComponentBuilder<ProgressBarView>& d);

  // The fill's width (with its current anchors) becomes `percent`, clamped to 0..1, of the
  // background's.
  void SetFillPercent(float percent);
};

}  // namespace Kestrova::Subscription::Catalogue
