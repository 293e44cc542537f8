/*
 * Switches the button between its two labels and, when the games' container collapses, scrolls the
 * page back by the height that is lost. The container's height toggle is the source of both: its
 * start event reaches ChangeStarted, which refreshes the labels and then decides whether the
 * scroll content has to follow. Scrolling is held off during that move.
 */
#include "club/catalogue/show_more_less_button_view.h"

#include "club/ui/toggle_height.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Kestrova::Subscription::Catalogue {

ENGINE_REGISTER_COMPONENT(ShowMoreLessButtonView);

void ShowMoreLessButtonView::Describe(engine::ComponentBuilder<ShowMoreLessButtonView>& d) {
  d.Field("rootScrollRect", &ShowMoreLessButtonView::rootScrollRect)
      .Field("gamesContainerToggleHeight", &ShowMoreLessButtonView::gamesContainerToggleHeight)
      .Field("showMoreGroup", &ShowMoreLessButtonView::showMoreGroup)
      .Field("showLessGroup", &ShowMoreLessButtonView::showLessGroup)
      .Method("UpdateUI", &ShowMoreLessButtonView::UpdateUI)
      .Method("FollowShowMoreLessGroup", &ShowMoreLessButtonView::FollowShowMoreLessGroup);
}

void ShowMoreLessButtonView::OnCreate() {
  UI::ToggleHeight* toggle = gamesContainerToggleHeight.get();
  if (!toggle) return;
  wasExpanded = toggle->Expanded();
  // Listens from creation to removal, not just while enabled, so `wasExpanded` stays current even
  // when the button is switched off.
  listener_ =
      toggle->ExpandStateChangeStarted.AddListener([self = HandleAs<ShowMoreLessButtonView>()](const bool& expanded) {
        if (ShowMoreLessButtonView* view = self.get()) view->ChangeStarted(expanded);
      });
}

void ShowMoreLessButtonView::OnRemoved() {
  if (UI::ToggleHeight* toggle = gamesContainerToggleHeight.get())
    toggle->ExpandStateChangeStarted.RemoveListener(listener_);
}

void ShowMoreLessButtonView::OnEnabled() {
  // Scrolling is off while the content follows a collapse; this turns it back on in case that move
  // never completed.
  if (engine::ScrollRect* scroll = rootScrollRect.get()) scroll->SetEnabled(true);
  UpdateUI();
}

void ShowMoreLessButtonView::UpdateUI() {
  const UI::ToggleHeight* toggle = gamesContainerToggleHeight.get();
  if (!toggle) return;
  if (engine::Object* more = showMoreGroup.get()) more->SetActive(!toggle->Expanded());
  if (engine::Object* less = showLessGroup.get()) less->SetActive(toggle->Expanded());
}

void ShowMoreLessButtonView::ChangeStarted(bool expanded) {
  UpdateUI();
  // Only a change from expanded to collapsed moves the page; a repeated collapsed event finds
  // `wasExpanded` false and does nothing more.
  if (!expanded && wasExpanded) FollowShowMoreLessGroup();
  wasExpanded = expanded;
}

void ShowMoreLessButtonView::FollowShowMoreLessGroup() {
  engine::ScrollRect* scroll = rootScrollRect.get();
  const UI::ToggleHeight* toggle = gamesContainerToggleHeight.get();
  if (!scroll || !toggle) return;
  engine::RectTransform* content = scroll->content.get();
  // A second tween during a running one would take its start position from the middle of the move.
  if (!content || engine::TweenModule::IsTweening(content->object())) return;
  const float y0 = content->anchoredPosition().y;
  // The heights are in the container's own units, so its scale converts them: (900 - 500) * 0.5
  // moves the content by 200.
  const float d = (toggle->ExpandedHeight - toggle->ContractedHeight) * toggle->transform().localScale().y;
  scroll->SetEnabled(false);
  engine::Handle<engine::RectTransform> target = content->HandleAs<engine::RectTransform>();
  // Runs for the toggle's own time, so the page moves while the container shrinks. Each step
  // computes y from the fixed start, so no error builds up, and keeps the current x.
  engine::TweenModule::Value(&content->object(), 0, 1, toggle->Time(),
                             [target, y0, d](float value) {
                               if (engine::RectTransform* rect = target.get())
                                 rect->SetAnchoredPosition(engine::Vector2(rect->anchoredPosition().x, y0 - d * value));
                             })
      .SetEase(engine::Ease::InOutQuad)
      .OnComplete([held = rootScrollRect] {
        if (engine::ScrollRect* view = held.get()) view->SetEnabled(true);
      });
}

}  // namespace Kestrova::Subscription::Catalogue
