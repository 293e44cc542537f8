#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/type_builder.h"

namespace Kestrova {

// Holds the scene's safe-area rectangle object and an orientation, set in scene data; nothing
// reads them.
class CanvasHelper : public engine::Component {
  ENGINE_CLASS(CanvasHelper, engine::Component)

 public:
  static void Describe(engine::ComponentBuilder<CanvasHelper>& d) {
    d.Field("safeAreaRect", &CanvasHelper::safeAreaRect).Field("orientation", &CanvasHelper::orientation);
  }

  engine::Handle<engine::Object> safeAreaRect;
  engine::ScreenOrientation orientation = engine::ScreenOrientation::LandscapeLeft;
};

}  // namespace Kestrova
