/*
 * Moves one mole between its hidden and its raised place and reacts to a tap on it. ShowUp starts
 * a routine that rises, waits and sinks; a tap stops that routine and starts a faster sink from
 * the current position. Both ways end in Hide, which clears the `visible` flag the template reads
 * before it shows the mole again. All moves share one progress value and one current speed, so
 * only one may run at a time.
 */
#include "templates/play/template38_layer.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "templates/play/template38.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template38Layer);

// Prefers the assigned play object and falls back to one on the same object. The result can be
// null, which callers have to check.
PlayObj* Template38Layer::Obj() const {
  if (PlayObj* obj = playObj.get()) return obj;
  return object().GetComponent<PlayObj>();
}

engine::Vector3 Template38Layer::Position() const {
  if (const PlayObj* obj = Obj()) return obj->m_position;
  return transform().position();
}

void Template38Layer::MoveTo(const engine::Vector3& at) {
  if (PlayObj* obj = Obj()) obj->m_position = at;
  // The scene object too, so the mole is never drawn where it was placed before its play object's
  // first copy.
  transform().SetPosition(at);
}

void Template38Layer::OnFirstFrame() { Prepare(); }

void Template38Layer::Prepare() {
  // A second run would take the lowered position for the raised one and push the mole down by
  // another `movementDistance`.
  if (prepared_) return;
  prepared_ = true;
  finalPosition = transform().position();
  // A mole placed at height 2 with a distance of 1.5 and no rotation hides at 0.5.
  initialPosition = finalPosition - transform().up() * movementDistance;
  MoveTo(initialPosition);
  currentSpeed = movementSpeed;
  // The way of showing is fixed here, while Hide reads `customShowingUpMethod` each time. Changing
  // the flag later would therefore affect hiding but not showing.
  ShowUpMethod = customShowingUpMethod ? std::function<void()>([this] { CustomShowUp(); })
                                       : std::function<void()>([this] { AnimatedShowUp(); });
  SetVisible(false);
}

// The collider follows the flag, so a hidden mole cannot be tapped.
void Template38Layer::SetVisible(bool on) {
  if (auto* m = mesh.get()) m->SetEnabled(on);
  if (auto* s = sprite.get()) s->SetEnabled(on);
  visible = on;
  if (auto* c = collider.get()) c->SetEnabled(on);
}

// The flag and the collider switch at once, without waiting for the animation to finish.
void Template38Layer::PlayStartEndAnimation(bool start) {
  if (PlayObj* obj = Obj()) obj->PlaySlotAnimation(start ? PlayObj::Event::START : PlayObj::Event::END);
  visible = start;
  if (auto* c = collider.get()) c->SetEnabled(start);
}

void Template38Layer::ShowUp() {
  Prepare();
  if (ShowUpMethod) ShowUpMethod();
}

void Template38Layer::AnimatedShowUp() { StartRoutine(AnimatedShowingUpRoutine()); }

void Template38Layer::CustomShowUp() { StartRoutine(CustomShowingUpRoutine()); }

engine::Routine Template38Layer::AnimatedShowingUpRoutine() { co_await ShowingUpRoutine(false); }

engine::Routine Template38Layer::CustomShowingUpRoutine() { co_await ShowingUpRoutine(true); }

void Template38Layer::Hide() {
  if (customShowingUpMethod) {
    SetVisible(false);
  } else {
    PlayStartEndAnimation(false);
  }
}

// Restores the normal speed, because a tap leaves `tapped_speed` behind, and accepts taps again
// only once the mole is showing. With a `movementSpeed` of 2 and a `display_time` of 1, it rises
// for half a second, stays for one and sinks for half.
engine::Routine Template38Layer::ShowingUpRoutine(bool custom) {
  currentSpeed = movementSpeed;
  MoveTo(initialPosition);
  co_await engine::WaitFrame{};
  if (custom) {
    SetVisible(true);
  } else {
    PlayStartEndAnimation(true);
  }
  clicked = false;
  co_await LerpPosition(initialPosition, finalPosition, nullptr);
  co_await engine::WaitSeconds{display_time};
  co_await LerpPosition(finalPosition, initialPosition, [this] { Hide(); });
}

// Progress grows by elapsed time multiplied by speed, so a move at speed 5 takes 0.2 seconds. Both
// ends are taken by value because the routine outlives the call that starts it.
engine::Routine Template38Layer::LerpPosition(engine::Vector3 start, engine::Vector3 end,
                                              std::function<void()> endAction) {
  while (mole_time_mark < 1) {
    const float k = std::clamp(speedCurve.Evaluate(mole_time_mark), 0.0f, 1.0f);
    MoveTo(start + (end - start) * k);
    mole_time_mark += engine::GetTime().deltaTime * currentSpeed;
    co_await engine::WaitFrame{};
  }
  // Progress is reset for the next move, and the mole is put exactly on `end`, which the last step
  // or the curve may not have reached.
  mole_time_mark = 0;
  MoveTo(end);
  if (endAction) endAction();
}

// The `clicked` flag stays set until the next time the mole is shown, so one appearance pays once.
// Without a template the mole still pays and sinks, but no sound plays and no life is lost.
void Template38Layer::OnColliderPressed() {
  if (clicked) return;
  clicked = true;
  GiveCoins();
  currentSpeed = tapped_speed;
  // Every move of the mole stops, the rise it was on included, so nothing lifts it again once it
  // sinks; the sink runs its whole course from where the mole was hit.
  StopAllRoutines();
  // The stopped move may have left the progress partway, and LerpPosition does not reset it at its
  // start.
  mole_time_mark = 0;
  StartRoutine(LerpPosition(Position(), initialPosition, [this] { Hide(); }));
  if (Template38* t = template38.get()) t->LayerClicked(*this);
}

// Either system may be absent, in which case its share of the reward is skipped.
void Template38Layer::GiveCoins() {
  const engine::Vector3 at = transform().position();
  if (CoinSystem* coins = CoinSystem::instance.get()) coins->AddCoins(coinsValue, at);
  if (LevelUpSystem* level = LevelUpSystem::instance.get()) level->AddExp(expValue, at);
}

}  // namespace Vantor
