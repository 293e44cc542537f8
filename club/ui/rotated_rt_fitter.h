#pragma once

#include "club/ui/safe_area_helper.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

// A rectangle turned by a quarter turn that fills its canvas: its width is the canvas's height and
// its height the canvas's width, set on every enable and every orientation event.
class RotatedRTFitter : public engine::Component {
  ENGINE_CLASS(RotatedRTFitter, engine::Component)

 public:
  engine::Handle<engine::RectTransform> localRT;
  engine::Handle<engine::RectTransform> rootCanvasRT;

  void Fit();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  OrientationListener orientation_;
};

}  // namespace Kestrova::Subscription::UI
