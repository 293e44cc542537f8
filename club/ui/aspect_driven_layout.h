#pragma once

#include "club/ui/safe_area_helper.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Camera;
}

namespace Kestrova::Subscription::UI {

// The shared rule of the aspect-driven helpers: every frame (or, where onAspectChange() holds, only
// when the camera's aspect changed) t = InverseLerp(widestAspect, narrowestAspect, aspect), 0 at the
// widest screen and 1 at the narrowest, and the subclass applies its value for t. An orientation
// event or a disable makes the next frame apply again.
class AspectDrivenLayout : public engine::Component {
  ENGINE_CLASS(AspectDrivenLayout, engine::Component)

 public:
  float narrowestAspect = 1;
  float widestAspect = 1;
  engine::Handle<engine::Camera> cam;
  float previousAspect = 0;

  static void Describe(engine::ComponentBuilder<AspectDrivenLayout>& d);

 protected:
  virtual bool onAspectChange() const { return true; }
  virtual bool HasTarget() const = 0;
  virtual void Apply(float t) = 0;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  OrientationListener orientation_;
};

}  // namespace Kestrova::Subscription::UI
