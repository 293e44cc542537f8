#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class Object;
class ScrollRect;
}  // namespace engine

namespace Kestrova::Subscription::UI {
class ToggleHeight;
}

namespace Kestrova::Subscription::Catalogue {

// The show-more and show-less buttons under the released games' grid: one of the two shows, after
// the grid's state, and when the grid collapses the club screen scrolls back by the height the grid
// loses, so the button stays in view.
class ShowMoreLessButtonView : public engine::Component {
  ENGINE_CLASS(ShowMoreLessButtonView, engine::Component)

 public:
  engine::Handle<engine::ScrollRect> rootScrollRect;
  engine::Handle<UI::ToggleHeight> gamesContainerToggleHeight;
  engine::Handle<engine::Object> showMoreGroup;
  engine::Handle<engine::Object> showLessGroup;
  bool wasExpanded = false;

  static void Describe(engine::ComponentBuilder<ShowMoreLessButtonView>& d);

  void UpdateUI();
  void FollowShowMoreLessGroup();

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnRemoved() override;

 private:
  void ChangeStarted(bool expanded);

  int listener_ = 0;
};

}  // namespace Kestrova::Subscription::Catalogue
