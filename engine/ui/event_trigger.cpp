#include "engine/ui/event_trigger.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventTrigger);

void EventTrigger::Raise(EventTriggerType eventID, PointerEventData& event) {
  // A copy: a callback may add entries.
  const std::vector<Entry> entries = triggers;
  for (const Entry& entry : entries)
    if (entry.eventID == eventID && entry.callback) entry.callback(event);
}

}  // namespace engine
