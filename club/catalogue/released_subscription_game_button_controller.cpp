/*
 * Fills the grid with a card per released game and keeps the cards' active state in step with the
 * container's height. Setup creates the cards, works out both heights and hands them to the height
 * toggle, whose start and end events then drive SetButtonsActiveState while the component is
 * enabled. The order of `buttonViews` matters, because a card's index decides whether it belongs
 * to the rows that stay on.
 */
#include "club/catalogue/released_subscription_game_button_controller.h"

#include "club/catalogue/catalogue_layout.h"
#include "club/catalogue/show_more_less_button_view.h"
#include "club/catalogue/subscription_game_button_view.h"
#include "club/catalogue/subscription_game_data_manager.h"
#include "club/ui/toggle_height.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/ui/grid_layout_group.h"

namespace Kestrova::Subscription::Catalogue {

ENGINE_REGISTER_COMPONENT(ReleasedSubscriptionGameButtonController);

void ReleasedSubscriptionGameButtonController::Describe(
    engine::ComponentBuilder<ReleasedSubscriptionGameButtonController>& d) {
  d.Field("buttonTemplate", &ReleasedSubscriptionGameButtonController::buttonTemplate)
      .Field("gridLayoutGroup", &ReleasedSubscriptionGameButtonController::gridLayoutGroup)
      .Field("toggleHeight", &ReleasedSubscriptionGameButtonController::toggleHeight)
      .Field("showMoreLessButtonView", &ReleasedSubscriptionGameButtonController::showMoreLessButtonView)
      .Method("SetButtonsActiveState", &ReleasedSubscriptionGameButtonController::SetButtonsActiveState);
}

int ReleasedSubscriptionGameButtonController::GetAlwaysActiveButtonCount() const {
  const engine::GridLayoutGroup* grid = gridLayoutGroup.get();
  // Two full rows: 3 columns give 6 cards. Without a grid one column is assumed, which gives 2.
  return 2 * (grid ? grid->constraintCount : 1);
}

void ReleasedSubscriptionGameButtonController::Setup() {
  const auto games = SubscriptionGameDataManager::GetReleasedGamesData();
  if (buttonTemplate) {
    for (const auto& game : games) {
      engine::Handle<engine::Object> card = engine::Instantiate(*buttonTemplate, &object());
      auto* view = card ? card->GetComponent<SubscriptionGameButtonView>() : nullptr;
      // An instance without a view gets no entry in the list, so later index checks count only
      // usable cards.
      if (!view) continue;
      buttonViews.push_back(view->HandleAs<SubscriptionGameButtonView>());
      view->Setup(game);
    }
  }
  const engine::GridLayoutGroup* grid = gridLayoutGroup.get();
  UI::ToggleHeight* toggle = toggleHeight.get();
  if (!grid || !toggle) return;
  // With 2 columns, 6 games make 3 rows, which stay open without a button; 7 games make 4 rows,
  // which start collapsed with the button shown.
  const GridHeights heights =
      GridHeights::For(static_cast<int>(games.size()), grid->constraintCount, grid->cellSize.y, grid->spacing.y,
                       static_cast<float>(grid->padding.top), static_cast<float>(grid->padding.bottom));
  toggle->ContractedHeight = heights.contracted;
  toggle->ExpandedHeight = heights.expanded;
  toggle->SetExpanded(heights.AlwaysExpanded());
  if (ShowMoreLessButtonView* view = showMoreLessButtonView.get())
    view->object().SetActive(heights.ShowsMoreLessButton());
}

void ReleasedSubscriptionGameButtonController::OnEnabled() {
  UI::ToggleHeight* toggle = toggleHeight.get();
  if (!toggle) return;
  auto self = HandleAs<ReleasedSubscriptionGameButtonController>();
  // Growing needs the cards at its start, or the container would open onto empty rows; shrinking
  // may drop them only at its end, or rows still in sight would vanish. Each listener therefore
  // ignores the other direction.
  startedListener_ = toggle->ExpandStateChangeStarted.AddListener([self](const bool& expanded) {
    if (expanded)
      if (ReleasedSubscriptionGameButtonController* grid = self.get()) grid->SetButtonsActiveState(true);
  });
  endedListener_ = toggle->ExpandStateChangeEnded.AddListener([self](const bool& expanded) {
    if (!expanded)
      if (ReleasedSubscriptionGameButtonController* grid = self.get()) grid->SetButtonsActiveState(false);
  });
  // The toggle may have changed while nothing was listening, so the cards are matched to its
  // present state once.
  SetButtonsActiveState(toggle->Expanded());
}

void ReleasedSubscriptionGameButtonController::OnDisabled() {
  if (UI::ToggleHeight* toggle = toggleHeight.get()) {
    // Removed in pairs with OnEnabled, so enabling again does not leave two sets of listeners.
    toggle->ExpandStateChangeStarted.RemoveListener(startedListener_);
    toggle->ExpandStateChangeEnded.RemoveListener(endedListener_);
  }
}

void ReleasedSubscriptionGameButtonController::SetButtonsActiveState(bool state) {
  const int always = GetAlwaysActiveButtonCount();
  // With 3 columns, cards 0 to 5 are always on and card 6 onwards follows `state`. A card that no
  // longer exists is skipped without shifting the others.
  for (std::size_t i = 0; i < buttonViews.size(); ++i)
    if (SubscriptionGameButtonView* card = buttonViews[i].get())
      card->object().SetActive(static_cast<int>(i) < always || state);
}

}  // namespace Kestrova::Subscription::Catalogue
