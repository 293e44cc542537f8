/*
 * Switches a target's height between two values, by a tween or at once, leaving its width alone.
 * Toggle, Refresh and Expand go through AnimateTo, which replaces the running tween, records the
 * new state and announces the start; the tween's completion announces the end. SetExpanded
 * bypasses the tween and raises both events itself.
 */
#include "club/ui/toggle_height.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(ToggleHeight);

// `ContractedHeight` and `ExpandedHeight` are not listed, as they are set from code; the
// lower-case pair is the one described here.
void ToggleHeight::Describe(engine::ComponentBuilder<ToggleHeight>& d) {
  d.Field("target", &ToggleHeight::target)
      .Field("time", &ToggleHeight::time)
      .Field("predefinedHeights", &ToggleHeight::predefinedHeights)
      .Field("contractedHeight", &ToggleHeight::contractedHeight)
      .Field("expandedHeight", &ToggleHeight::expandedHeight)
      .Field("ExpandStateChangeStarted", &ToggleHeight::ExpandStateChangeStarted)
      .Field("ExpandStateChangeEnded", &ToggleHeight::ExpandStateChangeEnded)
      .Method("Toggle", &ToggleHeight::Toggle)
      .Method("Expand", &ToggleHeight::Expand)
      .Method("SetExpanded", &ToggleHeight::SetExpanded)
      .Method("Refresh", &ToggleHeight::Refresh);
}

float ToggleHeight::Height(bool expandedState) const {
  if (predefinedHeights) return expandedState ? expandedHeight : contractedHeight;
  return expandedState ? ExpandedHeight : ContractedHeight;
}

// The state already changes when an animation starts, so repeating the same request midway does
// not restart it.
void ToggleHeight::Expand(bool expand) {
  if (expand != expanded_) AnimateTo(expand);
}

void ToggleHeight::AnimateTo(bool expandedState) {
  // The old tween goes first, or two would write the same size. An id of -1 stands for none.
  engine::TweenModule::Cancel(animationID_);
  animationID_ = -1;
  expanded_ = expandedState;
  // Raised after the state is stored and before Height is read, so a handler sees the new state
  // and can still set the height to animate to.
  ExpandStateChangeStarted.Invoke(expandedState);
  engine::RectTransform* rect = target.get();
  // Without a target the state has changed and the start was announced, but no tween runs and no
  // end is announced here.
  if (!rect) return;
  const engine::Vector2 to(rect->sizeDelta().x, Height(expandedState));
  engine::Handle<engine::RectTransform> held = target;
  // The tween starts from the size its getter reads. Reversed at 190 between heights of 80 and
  // 300, it goes from 190 to 80 over the full `time`. The callbacks hold handles, not pointers,
  // because the target or this component may be gone when they run.
  animationID_ = engine::TweenModule::Size(
                     rect->object(),
                     [held] {
                       const engine::RectTransform* r = held.get();
                       return r ? r->sizeDelta() : engine::Vector2();
                     },
                     [held](engine::Vector2 size) {
                       if (engine::RectTransform* r = held.get()) r->SetSizeDelta(size);
                     },
                     to, time)
                     .SetEase(engine::Ease::InOutQuad)
                     .OnComplete([self = HandleAs<ToggleHeight>(), expandedState] {
                       if (ToggleHeight* toggle = self.get()) toggle->ExpandStateChangeEnded.Invoke(expandedState);
                     })
                     .id();
}

// The size is written before the events, so handlers already find the final height.
void ToggleHeight::SetExpanded(bool expanded) {
  if (engine::RectTransform* rect = target.get())
    rect->SetSizeDelta(engine::Vector2(rect->sizeDelta().x, Height(expanded)));
  expanded_ = expanded;
  ExpandStateChangeStarted.Invoke(expanded);
  ExpandStateChangeEnded.Invoke(expanded);
}

}  // namespace Kestrova::Subscription::UI
