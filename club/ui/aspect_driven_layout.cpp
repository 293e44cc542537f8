/*
 * Turns the camera's aspect into a blend factor and hands it to the subclass's Apply, remembering
 * the last aspect to skip unchanged frames.
 */
#include "club/ui/aspect_driven_layout.h"

#include "engine/camera.h"
#include "engine/math/mathf.h"
#include "engine/object.h"

namespace Kestrova::Subscription::UI {

void AspectDrivenLayout::Describe(engine::ComponentBuilder<AspectDrivenLayout>& d) {
  d.Field("narrowestAspect", &AspectDrivenLayout::narrowestAspect)
      .Field("widestAspect", &AspectDrivenLayout::widestAspect);
}

void AspectDrivenLayout::OnCreate() {
  // A camera already assigned is kept.
  if (!cam)
    if (engine::Camera* main = engine::Camera::main()) cam = main->HandleAs<engine::Camera>();
}

void AspectDrivenLayout::OnEnabled() {
  // Zero matches no real aspect, so the next frame applies again.
  orientation_.Listen([this](engine::ScreenOrientation) { previousAspect = 0; });
}

void AspectDrivenLayout::OnDisabled() {
  orientation_.Stop();
  previousAspect = 0;
}

void AspectDrivenLayout::OnFrame() {
  engine::Camera* camera = cam.get();
  if (!camera || !HasTarget()) return;
  const float aspect = camera->aspect();
  if (onAspectChange() && aspect == previousAspect) return;
  previousAspect = aspect;
  // Widest 2, narrowest 1 and aspect 1.5 give t = 0.5.
  Apply(engine::Mathf::InverseLerp(widestAspect, narrowestAspect, aspect));
}

}  // namespace Kestrova::Subscription::UI
