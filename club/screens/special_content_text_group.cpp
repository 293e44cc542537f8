/*
 * Compares the main camera's aspect with the last one handled and, when they differ, activates one
 * of two objects and deactivates the other. A safe-area notification or disabling the component
 * sets previousAspect back to 0, so the next frame chooses again. With onAspectChange false that
 * comparison is skipped and the choice is made on each frame.
 */
#include "club/screens/special_content_text_group.h"

#include "club/ui/safe_area_helper.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine_startup.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(SpecialContentTextGroup);

bool SpecialContentTextGroup::onAspectChange = true;
ENGINE_ON_STARTUP_RESET([] { SpecialContentTextGroup::onAspectChange = true; });

void SpecialContentTextGroup::Describe(engine::ComponentBuilder<SpecialContentTextGroup>& d) {
  d.Field("targetTransform", &SpecialContentTextGroup::targetTransform)
      .Field("AspectRatioTrigger", &SpecialContentTextGroup::AspectRatioTrigger)
      .Field("sizeDeltaOne", &SpecialContentTextGroup::sizeDeltaOne)
      .Field("sizeDeltaTwo", &SpecialContentTextGroup::sizeDeltaTwo);
}

void SpecialContentTextGroup::OnCreate() {
  if (engine::Camera* main = engine::Camera::main()) camera_ = main->HandleAs<engine::Camera>();
}

void SpecialContentTextGroup::OnEnabled() {
  // The callback holds a handle instead of the bare pointer, so a notification that comes after
  // the component has gone does nothing.
  orientationListener_ = SafeAreaHelper::Subscribe([self = HandleAs<SpecialContentTextGroup>()](auto) {
    if (SpecialContentTextGroup* group = self.get()) group->previousAspect = 0;
  });
}

void SpecialContentTextGroup::OnDisabled() {
  SafeAreaHelper::Unsubscribe(orientationListener_);
  orientationListener_ = 0;
  previousAspect = 0;
}

void SpecialContentTextGroup::OnFrame() {
  const engine::Camera* camera = camera_.get();
  if (!targetTransform || !camera) return;
  const float aspect = camera->aspect();
  if (onAspectChange && aspect == previousAspect) return;
  previousAspect = aspect;
  // With the default trigger of 1, a 1920x1080 view (about 1.78) turns the first object on and the
  // second off. A 1080x1920 view (about 0.56) does the reverse, and an aspect of exactly 1 counts
  // as wide.
  const bool wide = aspect >= AspectRatioTrigger;
  if (engine::Object* one = sizeDeltaOne.get()) one->SetActive(wide);
  if (engine::Object* two = sizeDeltaTwo.get()) two->SetActive(!wide);
}

}  // namespace Kestrova::Subscription::UI
