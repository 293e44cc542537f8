/*
 * Drains a status value over time and lets it drive a fill animation and the visibility of play
 * objects. OnCreate loads the value, prepares the animation, subtracts the time away and registers
 * the bar last; OnFrame then drains it and applies the threshold rules. Disabling or removing the
 * bar stores value and time stamp for the next catch-up. All bars share the live_ list, through
 * which StatusBarController finds a running bar by its id.
 */
#include "framework/status_bar.h"

#include <algorithm>
#include <cmath>

#include "animation/scripted_animations/scripted_animation_controller.h"
#include "core/saved_data.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_manager.h"
#include "framework/status_bar_controller.h"
#include "framework/template.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT_AS(StatusBar, "Vantor.StatusBar");

std::vector<engine::Handle<StatusBar>> StatusBar::live_;

ENGINE_ON_STARTUP_RESET(&StatusBar::ResetForTests);

using Kestrova::ScriptedAnimations::ScriptedAnimation;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;

void StatusBar::OnCreate() {
  // Seeding comes before the read: on a first run the read would otherwise give the controller's
  // default instead of initialValue.
  StatusBarController::SetInitialStatusValue(id, initialValue);
  m_value = StatusBarController::GetStatValue(id);
  // From a fall per hour to a fall per second: a lifetime of 0.36 gives 0.0001.
  m_secondsLifetime = lifetime / 3600.0f;
  m_milisecondsLifetime = m_secondsLifetime / 1000.0f;

  if (auto* shown = indicator.get()) {
    auto* controller = shown->GetComponent<ScriptedAnimationController>();
    if (!controller && shown->GetComponent<engine::SpriteRenderer>())
      controller = shown->AddComponent<ScriptedAnimationController>();
    if (controller) {
      m_animationController = controller->HandleAs<ScriptedAnimationController>();
      m_hasAnimator = true;
      // An animation already in the slot is preferred; a new one is created only when there is
      // none.
      if (auto* slot = controller->GetAnimationSlot(PlayObj::Event::CODE_ANI)) m_stateAnimation = slot->animation();
      if (!m_stateAnimation) {
        m_stateAnimation = ScriptedAnimation::Create("Animation_fill");
        if (m_stateAnimation) controller->SetAnimation(PlayObj::Event::CODE_ANI, m_stateAnimation);
      }
      if (!m_stateAnimation) {
        object().SetActive(false);
        engine::Engine::Current().log().Error("StatusBar<" + id + ">.OnCreate: unable to assign or create status animation!");
        return;
      }
      m_stateAnimation->settings()->SetRepeat(0);
      // In this mode OnFrame supplies the position, handing over the bar's value from 0 to 1.
      m_stateAnimation->SetMode(Kestrova::ScriptedAnimations::AnimationFrame::Mode::FOLLOW);
      controller->PlayAnimationSlot(PlayObj::Event::CODE_ANI);
    }
  }

  auto* sceneTemplate = engine::Engine::Current().FindComponentOfType<Template>();
  m_dataKey = sceneTemplate ? sceneTemplate->sceneID : engine::GetScenes().activeScene().name();

  // Catch-up for the time away, from the bar's own stamp (written when it last stored) in whole
  // seconds: without a stamp no time has passed.
  const double away = StatusBarController::SecondsSinceStatTimestamp(id);
  // With 0.8 stored, a rate of 0.0001 and 3600 seconds away, 0.44 remains; a long absence stops at
  // 0.
  m_value = std::clamp(m_value - static_cast<float>(away) * m_secondsLifetime, 0.0f, 1.0f);
  if (object().activeInHierarchy() && enabled()) OnEnabled();
}

// The duplicate check lets both OnCreate and the engine call this without listing the bar twice.
void StatusBar::OnEnabled() {
  for (auto& bar : live_)
    if (bar.get() == this) return;
  live_.push_back(HandleAs<StatusBar>());
}

void StatusBar::Unregister() {
  // Handles that no longer resolve are swept out along with this bar.
  std::erase_if(live_, [this](const engine::Handle<StatusBar>& bar) { return !bar || bar.get() == this; });
}

void StatusBar::OnDisabled() {
  SaveState();
  Unregister();
}

void StatusBar::OnRemoved() {
  SaveState();
  Unregister();
}

StatusBar* StatusBar::Live(const std::string& statId) {
  // When several live bars share an id, the one registered first answers.
  for (auto& bar : live_)
    if (auto* b = bar.get(); b && b->id == statId) return b;
  return nullptr;
}

void StatusBar::OnFrame() {
  // The clamp also brings a value above 1, set through the controller, back to 1 on the next
  // frame.
  m_value = std::clamp(m_value - engine::GetTime().deltaTime * m_secondsLifetime, 0.0f, 1.0f);
  if (m_hasAnimator && m_stateAnimation) m_stateAnimation->SetFollowValue(m_value);
  UpdateShowHideOnStat();
}

void StatusBar::UpdateShowHideOnStat() {
  // While this bar is the live one for its id, the controller answers with the bar's own value, so
  // 0 stays 0; the store is read only when no live bar has the id.
  if (m_value == 0) m_value = StatusBarController::GetStatValue(id);
  for (auto& rule : valueIsHigherThan) {
    auto* playObj = rule.playObj.get();
    if (!playObj) continue;
    const bool above = m_value > static_cast<float>(rule.value) / 100.0f;
    // Show makes the object visible above the threshold and hides it otherwise; the other action
    // does the reverse. For Show at 50, 0.51 is visible and 0.5 is hidden.
    playObj->SetVisible(above == (rule.action == PlayObj::VisibilityAction::Show));
  }
}

void StatusBar::AddRule(PlayObj& playObj) {
  auto handle = playObj.HandleAs<PlayObj>();
  for (const auto& entry : playObj.actionsOnStatusChange)
    if (entry.statusBar == id) valueIsHigherThan.push_back({handle, entry.isHigherThan, entry.action});
  for (const auto& entry : playObj.showIfStatusIsOfSpecificValue)
    if (entry.statusBar == id) isSpecificValue.push_back({handle, entry.isEqualTo, entry.action});
  // Equality rules are applied here, when a play object registers, and not every frame; the call
  // goes over all the rules held, not just the new ones.
  StatShowOrHide();
}

void StatusBar::StatShowOrHide() {
  // Rounding lets a fractional value meet a whole-percent rule: 0.496 counts as 50.
  const int percent = static_cast<int>(std::nearbyint(m_value * 100.0f));  // halves to even
  for (auto& rule : isSpecificValue) {
    auto* playObj = rule.playObj.get();
    if (!playObj || rule.value != percent) continue;
    const bool show = rule.action != PlayObj::VisibilityAction::Hide;
    if (show) playObj->object().SetActive(true);
    Kestrova::SavedData::SetInt(playObj->objectID + "_show_hide_eq", show ? 1 : 0);
  }
}

void StatusBar::SaveState() {
  // Value and stamp belong together: a new value beside an old stamp would be drained again for
  // time already counted.
  StatusBarController::SetStatValue(id, m_value);
  StatusBarController::SetStatTimestamp(id);
}

}  // namespace Vantor
