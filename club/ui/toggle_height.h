#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"
#include "engine/ui/ui_value_event.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

// An element that grows to its expanded height and shrinks to its contracted one, animated over
// `time` (eased in and out, quadratic) or at once, and reports the start and the end of each change
// with the new state. The state changes when a change starts; a change asked for during another
// reverses it from the size reached.
class ToggleHeight : public engine::Component {
  ENGINE_CLASS(ToggleHeight, engine::Component)

 public:
  engine::Handle<engine::RectTransform> target;
  float time = 0.35f;
  bool predefinedHeights = false;
  float contractedHeight = 0;
  float expandedHeight = 0;
  // The heights code sets when `predefinedHeights` is off.
  float ContractedHeight = 0;
  float ExpandedHeight = 0;
  engine::UiValueEvent<bool> ExpandStateChangeStarted;
  engine::UiValueEvent<bool> ExpandStateChangeEnded;

  static void Describe(engine::ComponentBuilder<ToggleHeight>& d);

  bool Expanded() const { return expanded_; }
  float Time() const { return time; }

  void Toggle() { AnimateTo(!expanded_); }
  // Nothing when already in that state.
  void Expand(bool expand);
  // At once; a running animation is left to run.
  void SetExpanded(bool expanded);
  // Animates to the current state's height again.
  void Refresh() { AnimateTo(expanded_); }

 private:
  float Height(bool expandedState) const;
  void AnimateTo(bool expandedState);

  bool expanded_ = false;
  int animationID_ = -1;
};

}  // namespace Kestrova::Subscription::UI
