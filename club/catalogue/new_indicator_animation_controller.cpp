/*
 * Keeps an endless animation going by chaining tweens: Step grows the front image, and its
 * completion swaps the two roles and calls Step again. Disabling cancels the running tween and so
 * breaks the chain; enabling starts it anew with the roles as they last stood.
 */
#include "club/catalogue/new_indicator_animation_controller.h"

#include <utility>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/image.h"

namespace Kestrova::Subscription::Catalogue {

ENGINE_REGISTER_COMPONENT(NewIndicatorAnimationController);

void NewIndicatorAnimationController::Describe(engine::ComponentBuilder<NewIndicatorAnimationController>& d) {
  d.Field("first", &NewIndicatorAnimationController::first)
      .Field("second", &NewIndicatorAnimationController::second)
      .Field("time", &NewIndicatorAnimationController::time);
}

void NewIndicatorAnimationController::OnCreate() {
  front_ = first;
  back_ = second;
}

void NewIndicatorAnimationController::OnEnabled() {
  // Step scales only the front image, so the back one is brought to full size here.
  if (engine::Image* image = back_.get()) image->transform().SetLocalScale(engine::Vector3(1, 1, 1));
  Step();
}

void NewIndicatorAnimationController::Step() {
  engine::Image* image = front_.get();
  if (!image) return;
  image->transform().SetLocalScale(engine::Vector3(0, 0, 0));
  // The last sibling is drawn on top, so the growing image covers the full-size one.
  image->transform().SetAsLastSibling();
  engine::TweenModule::Scale(image->object(), engine::Vector3(1, 1, 1), time)
      .OnComplete([self = HandleAs<NewIndicatorAnimationController>()] {
        NewIndicatorAnimationController* badge = self.get();
        if (!badge || !badge->isActiveAndEnabled()) return;
        std::swap(badge->front_, badge->back_);
        badge->Step();
      });
}

void NewIndicatorAnimationController::OnDisabled() {
  engine::TweenModule::Cancel(object());
  // The tweens run on the images' objects, not the badge's, and either image may be in front.
  for (const auto& image : {first, second})
    if (const engine::Image* picture = image.get()) engine::TweenModule::Cancel(picture->object());
}

}  // namespace Kestrova::Subscription::Catalogue
