/*
 * Fades the buttons' canvas group and switches its input together with the shown flag. ToggleShow
 * goes through Show, so both share the id that cancels the earlier fade.
 */
#include "club/catalogue/video_controls_bar.h"

#include "club/screens/screen_tweens.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/canvas_group.h"

namespace Kestrova::Subscription::Catalogue {

ENGINE_REGISTER_COMPONENT(VideoControlsBar);

void VideoControlsBar::Describe(engine::ComponentBuilder<VideoControlsBar>& d) {
  d.Field("canvasGroup", &VideoControlsBar::canvasGroup).Method("ToggleShow", &VideoControlsBar::ToggleShow);
}

void VideoControlsBar::Show(bool show) {
  engine::TweenModule::Cancel(showAnimationID);
  // Set before the group check, so Shown() gives the last request even without a canvas group.
  shown_ = show;
  engine::CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  showAnimationID = UI::FadeGroup(*group, show ? 1.0f : 0.0f, kFadeTime).id();
  group->interactable = show;
  group->blocksRaycasts = show;
}

void VideoControlsBar::ToggleShow() { Show(!shown_); }

}  // namespace Kestrova::Subscription::Catalogue
