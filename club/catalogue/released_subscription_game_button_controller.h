#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class GridLayoutGroup;
class Prefab;
}  // namespace engine

namespace Kestrova::Subscription::UI {
class ToggleHeight;
}

namespace Kestrova::Subscription::Catalogue {

class ShowMoreLessButtonView;
class SubscriptionGameButtonView;

// The club screen's grid of released games, one card each in catalogue order. It shows two rows
// while collapsed; with four rows or more the show-more button expands it. Expanding switches every
// card on before the container grows, collapsing switches the cards beyond two rows off once it has
// shrunk.
class ReleasedSubscriptionGameButtonController : public engine::Component {
  ENGINE_CLASS(ReleasedSubscriptionGameButtonController, engine::Component)

 public:
  std::shared_ptr<engine::Prefab> buttonTemplate;
  engine::Handle<engine::GridLayoutGroup> gridLayoutGroup;
  engine::Handle<UI::ToggleHeight> toggleHeight;
  engine::Handle<ShowMoreLessButtonView> showMoreLessButtonView;
  std::vector<engine::Handle<SubscriptionGameButtonView>> buttonViews;

  static void Describe(engine::ComponentBuilder<ReleasedSubscriptionGameButtonController>& d);

  void Setup();
  // Card i is on when it is in the first two rows or `state` is true.
  void SetButtonsActiveState(bool state);
  int GetAlwaysActiveButtonCount() const;

 protected:
  void OnCreate() override { Setup(); }
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int startedListener_ = 0;
  int endedListener_ = 0;
};

}  // namespace Kestrova::Subscription::Catalogue
