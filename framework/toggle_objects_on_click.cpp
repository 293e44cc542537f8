/*
 * Relays input from one play object to a list of others along two paths. The click path is a
 * callback chained onto the play object's onClick at the first frame. The pointer path polls the
 * primary button in each frame step, with no hit test. Both walk a copy of the target list.
 */
#include "framework/toggle_objects_on_click.h"

#include <functional>
#include <utility>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "framework/play_obj.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(ToggleObjectsOnClick);

namespace {
constexpr int kPrimaryButton = 0;

void RaiseOnAll(const std::vector<engine::Handle<PlayObj>>& targets, PlayObj::Event key) {
  // A copy: a target's reaction may change the list.
  const std::vector<engine::Handle<PlayObj>> now = targets;
  // Each handle is resolved only when its turn comes, so a target removed by an earlier target's
  // reaction is skipped.
  for (const auto& target : now)
    if (auto* playObj = target.get()) playObj->TriggerEvent(key);
}
}  // namespace

void ToggleObjectsOnClick::Describe(engine::ComponentBuilder<ToggleObjectsOnClick>& d) {
  d.Field("targets", &ToggleObjectsOnClick::targets).Method("ToggleObjects", &ToggleObjectsOnClick::ToggleObjects);
}

void ToggleObjectsOnClick::OnFirstFrame() {
  if (auto* own = GetComponent<PlayObj>()) m_playObj = own->HandleAs<PlayObj>();
  PlayObj* playObj = m_playObj.get();
  // This is checked once. If the list is still empty here, the click chain is never installed, so
  // AddTarget has to be called before the first frame.
  if (targets.empty() || !playObj) {
    SetEnabled(false);
    return;
  }
  // Joins the play object's click action rather than replacing it.
  std::function<void()> previous = std::move(playObj->onClick);
  // The callback is stored in the play object and may outlive this component, so it holds a handle
  // and not `this`.
  engine::Handle<ToggleObjectsOnClick> self = HandleAs<ToggleObjectsOnClick>();
  playObj->onClick = [previous = std::move(previous), self] {
    if (previous) previous();
    if (auto* toggle = self.get()) toggle->ToggleObjects();
  };
}

void ToggleObjectsOnClick::OnFrame() {
  const engine::Input& input = engine::GetInput();
  // The three tests are independent: one frame can raise several events, in the order press, hold,
  // release.
  if (input.GetMouseButtonDown(kPrimaryButton)) RaiseOnAll(targets, PlayObj::Event::TOUCH_START);
  if (input.GetMouseButton(kPrimaryButton)) RaiseOnAll(targets, PlayObj::Event::HOLD);
  if (input.GetMouseButtonUp(kPrimaryButton)) {
    const std::vector<engine::Handle<PlayObj>> now = targets;
    for (const auto& target : now) {
      if (auto* playObj = target.get()) playObj->TriggerEvent(PlayObj::Event::TOUCH_END);
      // The handle is resolved again because the TOUCH_END reaction may have removed the target.
      if (auto* playObj = target.get()) playObj->TriggerEvent(PlayObj::Event::IDLE);
    }
  }
}

void ToggleObjectsOnClick::AddTarget(engine::Handle<PlayObj> target) { targets.push_back(std::move(target)); }

void ToggleObjectsOnClick::ToggleObjects() { RaiseOnAll(targets, PlayObj::Event::CLICK); }

}  // namespace Vantor
