/*
 * Runs a carousel of the coming games that turns by itself, follows swipes and goes round without
 * an end. Setup lays the views in a row inside a holder, with copies of two games at either end,
 * and a move slides the whole holder. Swipes, the two public switch methods and the timer in
 * OnFrame all go through Switch, which starts the slide and updates the index and the dots at
 * once. When the slide ends, JumpToCurrentView puts the holder on the original of a copy it may
 * have reached, which looks the same. Until Setup has made at least two views, nothing moves.
 */
#include "club/catalogue/upcoming_subscription_game_controller.h"

#include "club/catalogue/subscription_game_data_manager.h"
#include "club/catalogue/upcoming_subscription_game_view.h"
#include "club/ui/on_off_point_view.h"
#include "club/ui/swipe_detector.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/time.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::Catalogue {

ENGINE_REGISTER_COMPONENT(UpcomingSubscriptionGameController);

// The strings are the names by which fields and methods are found from outside the code, so they
// must stay as they are when a member is renamed.
void UpcomingSubscriptionGameController::Describe(engine::ComponentBuilder<UpcomingSubscriptionGameController>& d) {
  d.Field("gameViewHolder", &UpcomingSubscriptionGameController::gameViewHolder)
      .Field("pointHolder", &UpcomingSubscriptionGameController::pointHolder)
      .Field("viewTemplate", &UpcomingSubscriptionGameController::viewTemplate)
      .Field("pointTemplate", &UpcomingSubscriptionGameController::pointTemplate)
      .Field("viewportSwipeDetector", &UpcomingSubscriptionGameController::viewportSwipeDetector)
      .Field("spacing", &UpcomingSubscriptionGameController::spacing)
      .Field("autoAnimationTime", &UpcomingSubscriptionGameController::autoAnimationTime)
      .Field("manualAnimationTime", &UpcomingSubscriptionGameController::manualAnimationTime)
      .Field("waitTime", &UpcomingSubscriptionGameController::waitTime)
      .Field("resetTime", &UpcomingSubscriptionGameController::resetTime)
      .Method("SwitchLeft", &UpcomingSubscriptionGameController::SwitchLeft)
      .Method("SwitchRight", &UpcomingSubscriptionGameController::SwitchRight);
}

// The engine's event trigger is made and given its entries in code only: the swipe source gets one
// (unless it has one) and its press, drag and release join it here, before any first frame, so
// that a drag forwarder beside it finds it.
void UpcomingSubscriptionGameController::OnCreate() {
  UI::SwipeDetector* swipes = viewportSwipeDetector.get();
  if (!swipes) return;
  engine::EventTrigger* trigger = swipes->GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = swipes->object().AddComponent<engine::EventTrigger>();
  using Type = engine::EventTriggerType;
  using Handler = void (UI::SwipeDetector::*)();
  const std::pair<Type, Handler> entries[] = {{Type::PointerDown, &UI::SwipeDetector::OnPointerDown},
                                              {Type::Drag, &UI::SwipeDetector::OnPointerDrag},
                                              {Type::PointerUp, &UI::SwipeDetector::OnPointerUp}};
  for (const auto& [type, handler] : entries)
    trigger->Add(type, [detector = viewportSwipeDetector, handler](engine::PointerEventData&) {
      // The handle is looked up at each event, since the trigger may still fire when the detector
      // is gone.
      if (UI::SwipeDetector* source = detector.get()) (source->*handler)();
    });
}

// Adds to the lists of views and dots without emptying them, so it is meant to run once for each
// carousel.
void UpcomingSubscriptionGameController::Setup() {
  gameData = SubscriptionGameDataManager::GetComingSoonGamesData();
  if (gameData.empty()) {
    object().SetActive(false);
    return;
  }
  const std::size_t n = gameData.size();
  if (engine::RectTransform* points = pointHolder.get()) {
    // A single game needs no dots. UpdatePoints later reads this active state to know whether
    // there are dots to change.
    points->object().SetActive(n >= 2);
    if (n >= 2 && pointTemplate) {
      // Done before the end copies are added, so there is one dot for each game and not for each
      // view.
      for (std::size_t i = 0; i < n; ++i) {
        engine::Handle<engine::Object> dot = engine::Instantiate(*pointTemplate, &points->object());
        auto* view = dot ? dot->GetComponent<UI::OnOffPointView>() : nullptr;
        if (!view) continue;
        view->SetState(false);
        onOffPointViews.push_back(view->HandleAs<UI::OnOffPointView>());
      }
    }
  }
  if (n >= 2) {
    auto copies = gameData;
    // Games A, B, C become B, C, A, B, C, A, B: the originals sit at index 2 to 4, and each end
    // has two copies, so a neighbour is in place on both sides of whatever view a slide reaches.
    // With two games, A, B become A, B, A, B, A, B.
    gameData = {copies[n - 2], copies[n - 1]};
    gameData.insert(gameData.end(), copies.begin(), copies.end());
    gameData.push_back(copies[0]);
    gameData.push_back(copies[1]);
  }
  engine::RectTransform* holder = gameViewHolder.get();
  if (holder && viewTemplate) {
    float x = 0;
    for (const auto& entry : gameData) {
      engine::Handle<engine::Object> made = engine::Instantiate(*viewTemplate, &holder->object());
      auto* view = made ? made->GetComponent<UpcomingSubscriptionGameView>() : nullptr;
      if (!view) continue;
      view->Setup(entry);
      gameViews.push_back(view->HandleAs<UpcomingSubscriptionGameView>());
      if (engine::RectTransform* rect = view->RectTransform()) {
        rect->SetAnchoredPosition(engine::Vector2(x, 0));
        // With a width of 300 and a spacing of 20 the views stand at 0, 320 and 640. Each view's
        // own width counts, so positions must be read back through ViewX and not computed from the
        // index.
        x += rect->rect().width + spacing;
      }
    }
  }
  if (n >= 2) {
    // The first original stands behind the two leading copies.
    currentViewIndex = 2;
    if (!onOffPointViews.empty())
      if (UI::OnOffPointView* first = onOffPointViews[0].get()) first->SetState(true);
  }
  JumpToCurrentView();
}

float UpcomingSubscriptionGameController::ViewX(int index) const {
  if (index < 0 || index >= static_cast<int>(gameViews.size())) return 0;
  const UpcomingSubscriptionGameView* view = gameViews[static_cast<std::size_t>(index)].get();
  const engine::RectTransform* rect = view ? view->RectTransform() : nullptr;
  return rect ? rect->anchoredPosition().x : 0;
}

void UpcomingSubscriptionGameController::JumpToCurrentView() {
  engine::RectTransform* holder = gameViewHolder.get();
  if (!holder) return;
  // The holder moves opposite to the view: to show a view at 640, it goes to -640. A single view
  // stays at 0.
  const float x = gameViews.size() >= 2 ? -ViewX(currentViewIndex) : 0;
  holder->SetAnchoredPosition(engine::Vector2(x, 0));
}

void UpcomingSubscriptionGameController::SwitchRight(bool manual) { Switch(+1, manual); }
void UpcomingSubscriptionGameController::SwitchLeft(bool manual) { Switch(-1, manual); }

void UpcomingSubscriptionGameController::Switch(int step, bool manual) {
  engine::RectTransform* holder = gameViewHolder.get();
  // A request during a slide is dropped, not queued. Each slide therefore starts from an original,
  // and one step leads at most to the nearer copy, which is inside the row.
  if (engine::TweenModule::IsTweening(switchAnimationID) || gameViews.size() < 2 || !holder) return;
  // Reached only when the move is accepted, so a swipe dropped above does not restart the pause.
  if (manual) {
    waitedTime = 0;
    autoScrollActive = false;
  }
  const int count = static_cast<int>(gameViews.size());
  // Taken before the index changes, because the slide may have to end on a copy while the index
  // already names the original.
  const float to = -ViewX(currentViewIndex + step);
  // The slide may outlast the holder or the carousel, so its functions keep handles and check them
  // instead of holding pointers.
  engine::Handle<engine::RectTransform> held = holder->HandleAs<engine::RectTransform>();
  switchAnimationID =
      engine::TweenModule::MoveAnchored(
          holder->object(), [held] { return held ? held->anchoredPosition() : engine::Vector2(0, 0); },
          [held](engine::Vector2 position) {
            if (held) held->SetAnchoredPosition(position);
          },
          engine::Vector2(to, holder->anchoredPosition().y), manual ? manualAnimationTime : autoAnimationTime)
          .SetEase(engine::Ease::InOutQuad)
          .OnComplete([self = HandleAs<UpcomingSubscriptionGameController>()] {
            if (UpcomingSubscriptionGameController* carousel = self.get()) carousel->JumpToCurrentView();
          })
          .id();
  if (step > 0) {
    currentViewIndex += 1;
    // With 7 views, a step right from 4 slides to the copy at 5, which is count - 2, and the index
    // becomes 2, the same game. A step left from 2 slides to the copy at 1 and gives index 4,
    // which is count - 3.
    if (currentViewIndex == count - 2) currentViewIndex = 2;
  } else {
    currentViewIndex = currentViewIndex == 2 ? count - 3 : currentViewIndex - 1;
  }
  // Called after the index has been wrapped, so the dots change as the slide begins and also match
  // when it ends on a copy.
  UpdatePoints();
}

void UpcomingSubscriptionGameController::UpdatePoints() {
  const engine::RectTransform* points = pointHolder.get();
  if (!points || !points->object().activeSelf()) return;
  for (std::size_t i = 0; i < onOffPointViews.size(); ++i)
    if (UI::OnOffPointView* dot = onOffPointViews[i].get())
      dot->TransitionToState(currentViewIndex == static_cast<int>(i) + 2);
}

void UpcomingSubscriptionGameController::OnEnabled() {
  // The listener lives only while the carousel is enabled; its id is kept because OnDisabled needs
  // it to remove this listener.
  if (UI::SwipeDetector* swipes = viewportSwipeDetector.get())
    swipeListener_ = swipes->OnSwipeDetected.Add(
        [self = HandleAs<UpcomingSubscriptionGameController>()](UI::SubscriptionSwipeDirection direction) {
          if (UpcomingSubscriptionGameController* carousel = self.get()) carousel->Swiped(direction);
        });
}

void UpcomingSubscriptionGameController::OnDisabled() {
  if (UI::SwipeDetector* swipes = viewportSwipeDetector.get()) swipes->OnSwipeDetected.Remove(swipeListener_);
  swipeListener_ = 0;
}

// Right goes to the next game and Left to the previous one, both as manual moves; other directions
// do nothing.
void UpcomingSubscriptionGameController::Swiped(UI::SubscriptionSwipeDirection direction) {
  if (direction == UI::SubscriptionSwipeDirection::Right)
    SwitchRight(true);
  else if (direction == UI::SubscriptionSwipeDirection::Left)
    SwitchLeft(true);
}

void UpcomingSubscriptionGameController::OnFrame() {
  if (gameViews.size() < 2) return;
  // Counts the time since the last automatic move or accepted swipe, the slide itself included.
  waitedTime += engine::GetTime().deltaTime;
  // The frame that ends a pause after a swipe also makes the first automatic move.
  if (!autoScrollActive && waitedTime >= resetTime) autoScrollActive = true;
  // With a waitTime of 5 and a resetTime of 12, a swipe holds off automatic moves for 12 seconds,
  // and after that they come 5 seconds apart. If a slide is still running, the time is kept and
  // the move follows when it ends.
  if (autoScrollActive && waitedTime >= waitTime && !engine::TweenModule::IsTweening(switchAnimationID)) {
    SwitchRight(false);
    waitedTime = 0;
  }
}

}  // namespace Kestrova::Subscription::Catalogue
