/*
 * Decides when tap play is over and brings the tools home first. The first frame stores handles to
 * the tools and objects, and OnFrame then checks the timer and the remaining correct objects.
 * Either one leads to Finish, which ends play at once without tools, or else waits in its own
 * state until the tools are back.
 */
#include "templates/play/template21.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "templates/play/template21_object.h"
#include "templates/play/template21_tool.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template21);

void Template21::OnFirstFrame() {
  Template::OnFirstFrame();
  engine::Engine& e = engine::Engine::Current();
  tools.clear();
  for (auto* tool : e.FindComponentsOfType<Template21Tool>()) tools.push_back(tool->HandleAs<Template21Tool>());
  m_objects.clear();
  for (auto* obj : e.FindComponentsOfType<Template21Object>()) m_objects.push_back(obj->HandleAs<Template21Object>());
}

void Template21::OnFrame() {
  Template::OnFrame();
  if (state == STAT_WAITING_TO_RETURN_TOOL) {
    if (IsToolReturnedToStartingPos()) PlayEndAnimationsAndSounds();
    return;
  }
  if (state != STAT_ENABLED) return;
  if (autoEnd) {
    // The timer runs down only in the enabled state, so time spent in other states does not count.
    currentTimer -= engine::GetTime().deltaTime;
    if (currentTimer <= 0) {
      Finish();
      return;
    }
  }
  // A scene without a correct object ends here on its first enabled frame.
  if (!CheckIfTapObjLeft()) Finish();
}

void Template21::Finish() {
  if (!hasTool()) {
    PlayEndAnimationsAndSounds();
    return;
  }
  for (const auto& handle : tools) {
    if (Template21Tool* tool = handle.get()) {
      tool->ReturnToStartPosition();
      tool->DisableColliders();
    }
  }
  // Leaving the enabled state keeps OnFrame from calling Finish again while the tools travel.
  state = STAT_WAITING_TO_RETURN_TOOL;
}

bool Template21::CheckIfTapObjLeft() const {
  for (const auto& handle : m_objects)
    if (const Template21Object* obj = handle.get(); obj && obj->isCorrect() && !obj->isCompleted()) return true;
  return false;
}

bool Template21::IsToolReturnedToStartingPos() const {
  for (const auto& handle : tools)
    if (const Template21Tool* tool = handle.get(); tool && !tool->IsReturnToStartingPosCompleted()) return false;
  return true;
}

void Template21::AddAutoEndTimer(float timer) {
  autoEnd = true;
  currentTimer = timer == 0 ? 4.0f : timer;
}

}  // namespace Vantor
