/*
 * Shows and hides a loading overlay by fading its canvas group and growing its animated dots.
 * Enable activates the object and starts both tweens; Disable fades out and deactivates the object
 * at the end, while InstantDisable does so at once. disableAnimationID marks a running fade-out,
 * and OnDisabled stops the tweens on the dots and the group.
 */
#include "club/ui/loading_indicator_controller.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/canvas_group.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(LoadingIndicatorController);

namespace {

engine::Tween& FadeGroup(engine::CanvasGroup& group, float to) {
  // The tween's callbacks keep a handle, so a group destroyed during the fade is skipped.
  engine::Handle<engine::CanvasGroup> target = group.HandleAs<engine::CanvasGroup>();
  return engine::TweenModule::Alpha(
             group.object(), [target] { return target ? target->alpha : 0.0f; },
             [target](float a) {
               if (target) target->alpha = a;
             },
             to, LoadingIndicatorController::kFadeTime)
      .SetEase(engine::Ease::InOutSine);
}

}  // namespace

void LoadingIndicatorController::Describe(engine::ComponentBuilder<LoadingIndicatorController>& d) {
  d.Field("rootCanvasGroup", &LoadingIndicatorController::rootCanvasGroup)
      .Field("loadingAnim", &LoadingIndicatorController::loadingAnim)
      .Method("Enable", &LoadingIndicatorController::Enable)
      .Method("Disable", &LoadingIndicatorController::DisableFromScene)
      .Method("InstantDisable", &LoadingIndicatorController::InstantDisable);
}

void LoadingIndicatorController::Enable() {
  if (object().activeSelf()) return;
  engine::CanvasGroup* group = rootCanvasGroup.get();
  // Set before activation, so that the overlay does not appear at its old opacity before the fade
  // begins.
  if (group) group->alpha = 0;
  object().SetActive(true);
  if (group) {
    group->interactable = true;
    group->blocksRaycasts = true;
    FadeGroup(*group, 1);
  }
  if (CircularLoadingAnimation* dots = loadingAnim.get()) {
    // The dots grow from nothing with the same duration and easing as the group's fade, and start
    // their own animation only at full size.
    dots->transform().SetLocalScale(engine::Vector3(0, 0, 0));
    engine::TweenModule::Scale(dots->object(), engine::Vector3(1, 1, 1), kFadeTime)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([anim = loadingAnim] {
          if (CircularLoadingAnimation* a = anim.get()) a->StartAnimation();
        });
  }
}

bool LoadingIndicatorController::IsDisabling() const {
  // The id alone is not enough: OnDisabled can cancel the fade without resetting it, so the tween
  // module is asked as well.
  return disableAnimationID != -1 && engine::TweenModule::IsTweening(disableAnimationID);
}

void LoadingIndicatorController::Disable(std::function<void()> onComplete) {
  // A call during a running fade-out is ignored, and its onComplete is dropped with it.
  if (IsDisabling()) return;
  engine::CanvasGroup* group = rootCanvasGroup.get();
  auto finish = [self = HandleAs<LoadingIndicatorController>(), onComplete = std::move(onComplete)] {
    LoadingIndicatorController* indicator = self.get();
    if (!indicator) return;
    // The object is inactive and the id cleared before onComplete runs, so the callback may call
    // Enable again.
    indicator->object().SetActive(false);
    indicator->disableAnimationID = -1;
    if (onComplete) onComplete();
  };
  // With nothing to fade, the object is switched off and onComplete runs before this method
  // returns.
  if (!group) {
    finish();
    return;
  }
  // Input is released at the start of the fade, so the fading overlay no longer blocks what lies
  // beneath.
  group->interactable = false;
  group->blocksRaycasts = false;
  disableAnimationID = FadeGroup(*group, 0).OnComplete(std::move(finish)).id();
}

void LoadingIndicatorController::InstantDisable() {
  // Covers tweens on this component's own object; those on the dots and the group are cancelled in
  // OnDisabled.
  engine::TweenModule::Cancel(object());
  if (engine::CanvasGroup* group = rootCanvasGroup.get()) {
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  object().SetActive(false);
  disableAnimationID = -1;
}

void LoadingIndicatorController::OnDisabled() {
  if (CircularLoadingAnimation* dots = loadingAnim.get()) engine::TweenModule::Cancel(dots->object());
  if (engine::CanvasGroup* group = rootCanvasGroup.get()) engine::TweenModule::Cancel(group->object());
}

}  // namespace Kestrova::Subscription::UI
