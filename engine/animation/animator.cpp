/*
 * Runs a state machine in frame time and sends the events it passes to the animator's object. Play
 * and the automatic move at a state's end both go through Enter, which resets the clock and raises
 * entries_; AdvanceAnimation compares that counter to notice that an event handler has entered a
 * state. state_ points into the controller's own list, so stateOwner_ keeps that controller alive
 * while the pointer is in use.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/animation_module.h"
#include "engine/animation/timeline_crossing.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {
const std::string kNoName;
}

void Animator::Enter(const AnimatorState& state, double time) {
  state_ = &state;
  stateOwner_ = controller;
  time_ = time;
  fresh_ = true;
  playing_ = true;
  enterFrame_ = AnimationModule::CurrentFrame();
  ++entries_;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (layer > 0) {
    Engine::Current().log().Warning("Animator on '" + name() + "': only layer 0 exists");
    return;
  }
  const AnimatorState* state = controller ? controller->FindState(stateName) : nullptr;
  if (!state) {
    Engine::Current().log().Warning("Animator on '" + name() + "': no state '" + stateName + "'");
    return;
  }
  // A negative fraction counts as 0; 0.5 in a state of length 2 starts at time 1.
  Enter(*state, static_cast<double>(std::max(normalizedTime, 0.0f)) * state->length);
}

void Animator::Stop() { playing_ = false; }

bool Animator::HasState(int layer, const std::string& stateName) const {
  return layer == 0 && controller && controller->FindState(stateName);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer != 0 || !state_) return info;
  info.name = state_->name;
  info.length = state_->length;
  info.loop = state_->loop;
  // A state without length reports 1, as finished, instead of dividing by zero.
  info.normalizedTime = state_->length > 0 ? static_cast<float>(time_ / state_->length) : 1.0f;
  return info;
}

const std::string& Animator::currentStateName() const { return state_ ? state_->name : kNoName; }

void Animator::AdvanceAnimation(float deltaTime, long long frame) {
  if (controller != stateOwner_) {  // the controller was swapped: start over in its default state
    state_ = nullptr;
    stateOwner_ = controller;
    if (controller && !controller->defaultState.empty()) Play(controller->defaultState);
  }
  if (!playing_ || !state_ || enterFrame_ == frame) return;
  double step = static_cast<double>(deltaTime) * speed * state_->speed;
  // One frame can run through several states. The cap ends the frame when very short states keep
  // leading to one another, dropping the time still left; a negative step moves nothing.
  for (int hops = 0; hops < 16 && step >= 0; ++hops) {
    const AnimatorState& state = *state_;
    const double start = time_;
    // A state just entered starts its range slightly before the entry time, so that an event at
    // exactly that time is still due: entry at 1.0 gives 0.999999999, entry at 0 gives a value
    // just below -1.
    const double from = fresh_ ? start - 1e-9 - (start <= 0 ? 1 : 0) : start;
    double to = start + step;
    const bool moves = !state.loop && !state.next.empty() && to >= state.length;
    if (!state.loop && to > state.length) to = state.length;
    const unsigned long long entry = entries_;
    ForEachCrossedMark(
        static_cast<int>(state.events.size()), [&](int i) { return static_cast<double>(state.events[i].time); }, from,
        to, state.length, state.loop, [&](int i) {
          const AnimationEvent& e = state.events[i];
          if (!object().SendMessage(e.functionName, e.argument()))
            Engine::Current().log().Warning("Animator on '" + name() + "': event '" + e.functionName +
                                            "' has no receiver");
          return entries_ == entry;
        });
    // The handler's Play has already set the new state's clock, which the assignments below would
    // overwrite.
    if (entries_ != entry) return;  // an event entered another state
    fresh_ = false;
    // Uses the unclamped end: at 0.9 in a state of length 1.0, a step of 0.3 leaves 0.2 for the
    // next state.
    const double leftover = start + step - state.length;
    time_ = to;
    if (!moves) return;
    const AnimatorState* next = controller ? controller->FindState(state.next) : nullptr;
    if (!next) {
      Engine::Current().log().Warning("Animator on '" + name() + "': no state '" + state.next + "'");
      return;
    }
    Enter(*next, 0);
    enterFrame_ = -1;
    // The leftover is in the old state's time, so its speed is divided out and the next one's
    // applied: 0.2 left at speed 1 becomes 0.4 at speed 2. The lower bound prevents a division by
    // zero.
    step = leftover * next->speed / std::max(state.speed, 1e-6f);
  }
}

void Animator::OnEnabled() {
  Engine::Current().GetModule<AnimationModule>().Add(*this);
  // An animator enabled again keeps its state and time; only one without a state enters the
  // default.
  if (!state_ && controller && !controller->defaultState.empty()) Play(controller->defaultState);
}

void Animator::OnDisabled() {
  if (auto* m = Engine::Current().FindModule<AnimationModule>()) m->Drop(*this);
}

}  // namespace engine
