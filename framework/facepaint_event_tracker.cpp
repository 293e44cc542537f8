/*
 * Hooks into the click of the "btn_next" object to report which tools were used. The button's
 * earlier handler runs first, then TrackMostUsedTool compares all tools found at that moment.
 */
#include "framework/facepaint_event_tracker.h"

#include "ads/google_analytics.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "framework/play_obj.h"
#include "framework/tool.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(FacepaintEventTracker);

void FacepaintEventTracker::OnFirstFrame() {
  engine::Object* next = engine::Object::Find("btn_next");
  auto* button = next ? next->GetComponent<PlayObj>() : nullptr;
  if (!button) return;
  auto me = HandleAs<FacepaintEventTracker>();
  // The earlier handler moves into the new one, so it is kept, not replaced. The tracker is held
  // by handle because it may be gone by the time of the click.
  button->onClick = [previous = std::move(button->onClick), me]() {
    if (previous) previous();
    if (auto* self = me.get()) self->TrackMostUsedTool();
  };
}

void FacepaintEventTracker::TrackMostUsedTool() {
  const auto tools = engine::Engine::Current().FindComponentsOfType<Tool>();
  if (tools.empty()) return;
  const Tool* mostUsed = tools.front();
  const Tool* longestUsed = tools.front();
  for (const Tool* tool : tools) {
    // Strict comparison keeps the earlier tool on a tie: uses of 3, 5 and 5 pick the second.
    if (tool->uses > mostUsed->uses) mostUsed = tool;
    if (tool->useTime > longestUsed->useTime) longestUsed = tool;
  }
  using Kestrova::Ads::GoogleAnalytics;
  if (mostUsed->uses > 0)
    GoogleAnalytics::TrackEvent("Facepaint", girlName + "_MostSelectedTool_" + toolType, mostUsed->object().name(),
                                NO_VALUE);
  GoogleAnalytics::TrackEvent("Facepaint", girlName + "_LongestUsedTool_" + toolType, longestUsed->object().name(),
                              NO_VALUE);
}

}  // namespace Vantor
