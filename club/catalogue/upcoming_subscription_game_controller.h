#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class Prefab;
class RectTransform;
}  // namespace engine

namespace Kestrova::Subscription::UI {
class OnOffPointView;
class SwipeDetector;
enum class SubscriptionSwipeDirection;
}  // namespace Kestrova::Subscription::UI

namespace Kestrova::Subscription::Catalogue {

class SubscriptionGameData;
class UpcomingSubscriptionGameView;

// The club screen's carousel of upcoming games with a page dot per game. It moves on by itself
// every `waitTime` seconds and follows swipes, pausing its own moves for `resetTime` after one. With
// two games or more the row carries two copies of the games at each end (the last two before the
// first, the first two after the last), so a move past an end lands on a copy of the same picture
// and jumps to the real one when it ends.
class UpcomingSubscriptionGameController : public engine::Component {
  ENGINE_CLASS(UpcomingSubscriptionGameController, engine::Component)

 public:
  engine::Handle<engine::RectTransform> gameViewHolder;
  engine::Handle<engine::RectTransform> pointHolder;
  std::shared_ptr<engine::Prefab> viewTemplate;
  std::shared_ptr<engine::Prefab> pointTemplate;
  engine::Handle<UI::SwipeDetector> viewportSwipeDetector;
  float spacing = 150;
  float autoAnimationTime = 1;
  float manualAnimationTime = 0.5f;
  float waitTime = 4;
  float resetTime = 15;

  std::vector<engine::Handle<UpcomingSubscriptionGameView>> gameViews;
  std::vector<engine::Handle<UI::OnOffPointView>> onOffPointViews;
  std::vector<std::shared_ptr<SubscriptionGameData>> gameData;
  int switchAnimationID = -1;
  int currentViewIndex = 0;
  float waitedTime = 0;
  bool autoScrollActive = true;

  static void Describe(engine::ComponentBuilder<UpcomingSubscriptionGameController>& d);

  void Setup();
  void SwitchLeft(bool manual);
  void SwitchRight(bool manual);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override { Setup(); }
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void Switch(int step, bool manual);
  float ViewX(int index) const;
  void JumpToCurrentView();
  void UpdatePoints();
  void Swiped(UI::SubscriptionSwipeDirection direction);

  int swipeListener_ = 0;
};

}  // namespace Kestrova::Subscription::Catalogue
