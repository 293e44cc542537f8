/*
 * Takes tappable objects by dragging a tool over them. The first frame lists the objects and turns
 * off their own input, so a tap and the tool do not compete; each drag event then moves the tool
 * through its base and takes the first listed object in reach.
 */
#include "templates/play/template21_tool.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/transform.h"
#include "templates/play/template21_object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template21Tool);

void Template21Tool::OnFirstFrame() {
  MovableTool::OnFirstFrame();
  if (auto* sprite = GetComponent<engine::SpriteRenderer>())
    sprite->sortingOrder = 1;
  else if (auto* mesh = GetComponent<engine::Renderer>())
    mesh->sortingOrder = 1;
  clickables.clear();
  for (auto* obj : engine::Engine::Current().FindComponentsOfType<Template21Object>()) {
    clickables.push_back(obj->HandleAs<Template21Object>());
    obj->DisableMouseInteraction();
  }
}

void Template21Tool::OnDrag(engine::PointerEventData& event) {
  MovableTool::OnDrag(event);
  for (const auto& handle : clickables) {
    Template21Object* obj = handle.get();
    if (!obj || obj->isCompleted() || !InReach(obj->transform().position(), toolScale)) continue;
    // A copy, because the loop's reference points into the list and SetClick erases from that
    // list.
    const engine::Handle<Template21Object> taken = handle;
    obj->SetClick();  // takes it out of every tool's list
    // Finds nothing if SetClick has already removed the object; it covers an override of SetClick
    // that leaves the lists alone.
    clickables.erase(std::remove(clickables.begin(), clickables.end(), taken), clickables.end());
    return;  // one object per drag event
  }
}

}  // namespace Vantor
