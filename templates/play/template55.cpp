/*
 * Keeps the list of objects still to click and moves the game on after each click. OnCreate sets
 * up the countdown, OnFirstFrame gathers the scene's clickables and indicators, and from then on
 * Template55Clickable drives the game by calling Clicked. In sequence mode Clicked hands over to
 * FindNextActive, which activates one object at a time; in free mode the list just shrinks with
 * each click. Both ways lead to EndPlay.
 */
#include "templates/play/template55.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/transform.h"
#include "framework/bars_container.h"
#include "framework/game_manager.h"
#include "templates/play/template55_clickable.h"
#include "templates/play/template55_indicator.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template55);

void Template55::Describe(engine::ComponentBuilder<Template55>& d) {
  d.Field("mustClickInSequence", &Template55::mustClickInSequence)
      .Field("timer", &Template55::timer)
      .Field("clickables", &Template55::clickables);
}

void Template55::OnCreate() {
  Template::OnCreate();
  auto& engine = engine::Engine::Current();
  Timer* sceneTimer = engine.FindComponentOfType<Timer>();
  if (timer == 0) {
    if (sceneTimer) sceneTimer->transform().SetPosition(engine::Vector3(0, HIDDEN_TIMER_Y, 0));
    return;
  }
  if (GameManager* manager = GameManager::instance.get()) manager->timerEnabled = true;
  // Laid out again, now with the timer beside the coin and level bars.
  if (auto* bars = engine.FindComponentOfType<BarsContainer>()) bars->Init();
  if (!sceneTimer) return;
  // Kept only when this scene starts a countdown, so OnRemoved leaves the timer of a scene without
  // one alone.
  timerObj = sceneTimer->HandleAs<Timer>();
  sceneTimer->AddTime(static_cast<float>(timer));
}

void Template55::OnRemoved() {
  Template::OnRemoved();
  if (Timer* countdown = timerObj.get()) countdown->StopTimer();
}

void Template55::OnFirstFrame() {
  Template::OnFirstFrame();
  auto& engine = engine::Engine::Current();
  // Fakes stay out of the list: they are not activated here, so a listed one would keep it from
  // emptying.
  for (auto* clickable : engine.FindComponentsOfType<Template55Clickable>())
    if (!clickable->fake) clickables.push_back(clickable->HandleAs<Template55Clickable>());
  for (auto* indicator : engine.FindComponentsOfType<Template55Indicator>())
    indicators.push_back(indicator->HandleAs<Template55Indicator>());
  if (mustClickInSequence) {
    FindNextActive();
    return;
  }
  for (const auto& c : clickables)
    if (Template55Clickable* clickable = c.get()) clickable->isActive = true;
}

void Template55::FindNextActive() {
  float best = NO_INDICATOR_Z;
  for (const auto& i : indicators) {
    Template55Indicator* indicator = i.get();
    if (!indicator || indicator->isClicked) continue;
    const float z = indicator->transform().position().z;
    // With depths 2, 5 and 3 the order of play is 5, 3, 2.
    if (best == NO_INDICATOR_Z || z > best) {
      best = z;
      activeIndicator = i;
    }
  }
  Template55Clickable* next = FindClickable(activeIndicator.get());
  active = next ? next->HandleAs<Template55Clickable>() : engine::Handle<Template55Clickable>();
  if (next)
    next->Activate();
  else
    EndPlay();
}

Template55Clickable* Template55::FindClickable(Template55Indicator* indicator) {
  if (!indicator) return nullptr;
  for (const auto& c : clickables) {
    Template55Clickable* clickable = c.get();
    if (!clickable || clickable->objID != indicator->objectLink) continue;
    // One object can serve several indicators, so it is pointed at the one now asked for, which
    // its click must mark.
    clickable->indicator = indicator->HandleAs<Template55Indicator>();
    return clickable;
  }
  return nullptr;
}

void Template55::Clicked(Template55Clickable& clickable) {
  // Cleared first, since FindNextActive may activate this same object again.
  clickable.isActive = false;
  const Template55Indicator* indicator = clickable.indicator.get();
  // An object that another unfound indicator links to stays listed and comes back.
  if (!mustClickInSequence || (indicator && indicator->isClicked))
    std::erase_if(clickables, [&](const engine::Handle<Template55Clickable>& c) { return c.get() == &clickable; });
  if (clickables.empty())
    EndPlay();
  else if (mustClickInSequence)
    FindNextActive();
}

// Looks the timer up afresh instead of using timerObj, so the scene's timer is stopped even when
// no countdown was started here.
void Template55::EndPlay() {
  if (GameManager* manager = GameManager::instance.get()) manager->timerEnabled = false;
  if (Timer* countdown = engine::Engine::Current().FindComponentOfType<Timer>()) countdown->StopTimer();
  PlayEndAnimationsAndSounds();
}

}  // namespace Vantor
