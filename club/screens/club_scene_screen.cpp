/*
 * Covers a club screen's life as an additively loaded scene. LoadOver raises the blocker and
 * requests the scene; the new screen's OnCreate takes the blocker down, OnEnabled sets the sort
 * order and OnFirstFrame slides the panel in. FadeOutAndUnload ends it, with closing_ letting only
 * the first call through.
 */
#include "club/screens/club_scene_screen.h"

#include "club/screens/blocker_popup.h"
#include "club/screens/screen_tweens.h"
#include "club/screens/subscription_utils.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

void ClubSceneScreen::Describe(engine::ComponentBuilder<ClubSceneScreen>& d) {
  d.Field("rootCanvas", &ClubSceneScreen::rootCanvas)
      .Field("popupRectTransform", &ClubSceneScreen::popupRectTransform)
      .Field("allAreaCanvasGroup", &ClubSceneScreen::allAreaCanvasGroup);
}

void ClubSceneScreen::LoadOver(const std::string& sceneName) {
  // Raised before the request because the load finishes later, and touches in between would reach
  // the game.
  BlockerPopup::Open();
  engine::Engine::Current().scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
}

void ClubSceneScreen::OnCreate() { BlockerPopup::Disable(); }

void ClubSceneScreen::OnEnabled() {
  if (engine::Canvas* canvas = rootCanvas.get()) canvas->sortingOrder = SubscriptionUtils::TakeCanvasSortOrder();
}

void ClubSceneScreen::OnFirstFrame() {
  if (engine::RectTransform* panel = popupRectTransform.get()) SlideInFromBelow(*panel);
}

void ClubSceneScreen::FadeOutAndUnload() {
  if (closing_) return;
  closing_ = true;
  // Captures a handle instead of this, since the screen may be gone when the fade ends; the
  // callback then does nothing.
  auto unload = [self = HandleAs<ClubSceneScreen>()] {
    ClubSceneScreen* screen = self.get();
    if (!screen) return;
    const std::string scene = screen->SceneName();
    screen->object().SetActive(false);
    engine::Engine::Current().scenes().UnloadSceneAsync(scene);
  };
  engine::CanvasGroup* group = allAreaCanvasGroup.get();
  // With no group there is nothing to fade, so the scene is unloaded at once.
  if (!group) {
    unload();
    return;
  }
  // Input stops now, not at the end of the fade, so controls on the fading screen no longer react.
  group->interactable = false;
  group->blocksRaycasts = false;
  FadeGroup(*group, 0).OnComplete(std::move(unload));
}

}  // namespace Kestrova::Subscription::UI
