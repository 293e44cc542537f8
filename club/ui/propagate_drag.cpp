/*
 * Connects an event trigger to a scroll view by registering one forwarding callback for each row
 * of a table that pairs an event kind with a handler.
 */
#include "club/ui/propagate_drag.h"

#include <stdexcept>
#include <utility>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/scroll_rect.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(PropagateDrag);

void PropagateDrag::Describe(engine::ComponentBuilder<PropagateDrag>& d) {
  d.Field("scrollView", &PropagateDrag::scrollView);
}

void PropagateDrag::OnFirstFrame() {
  engine::EventTrigger* trigger = object().GetComponent<engine::EventTrigger>();
  // A missing trigger is a setup error, reported with the object's name so it can be found in the
  // scene.
  if (!trigger) throw std::logic_error("PropagateDrag on \"" + object().name() + "\" needs an EventTrigger beside it");
  using Type = engine::EventTriggerType;
  using Handler = void (engine::ScrollRect::*)(engine::PointerEventData&);
  const std::pair<Type, Handler> entries[] = {
      {Type::BeginDrag, &engine::ScrollRect::OnBeginDrag},
      {Type::Drag, &engine::ScrollRect::OnDrag},
      {Type::EndDrag, &engine::ScrollRect::OnEndDrag},
      {Type::InitializePotentialDrag, &engine::ScrollRect::OnInitializePotentialDrag},
      {Type::Scroll, &engine::ScrollRect::OnScroll},
  };
  for (const auto& [type, handler] : entries)
    trigger->Add(type, [view = scrollView, handler](engine::PointerEventData& event) {
      // The handle was copied at registration, so assigning `scrollView` later has no effect here;
      // an empty one drops the event.
      if (engine::ScrollRect* scroll = view.get()) (scroll->*handler)(event);
    });
}

}  // namespace Kestrova::Subscription::UI
