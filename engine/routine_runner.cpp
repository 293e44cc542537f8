/*
 * Drives coroutines from start to end on behalf of the components that own them. Start hands a
 * coroutine to Launch, which registers a shared state and runs the first stretch at once; from
 * then on Tick asks Ready whether the current wait is over and calls Resume if so. A routine can
 * wait on a child routine, which gets its own entry in the same list. Ending a routine outside
 * Clear just sets `finished`; the entry leaves the list at the end of a Tick.
 */
#include "engine/routine_runner.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"

namespace engine {

RoutineRunner::~RoutineRunner() { Clear(); }

void RoutineRunner::Clear() {
  for (auto& r : routines_) r->finished = true;
  routines_.clear();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
  auto coroutine = routine.Release();
  if (!coroutine) return {};
  if (owner.IsRemoved() || !owner.object().activeInHierarchy()) {
    // Release gave up ownership and no state will hold this coroutine, so it has to be destroyed
    // here.
    coroutine.destroy();
    engine_.log().Warning(std::string("A routine of ") + owner.ClassName() + " on '" + owner.name() +
                          "' was not started: its object is inactive");
    return {};
  }
  auto state = Launch(owner.weak_from_this(), coroutine);
  return RoutineHandle(state);
}

std::shared_ptr<RoutineState> RoutineRunner::Launch(const std::weak_ptr<Component>& owner, Routine::Handle coroutine) {
  auto state = std::make_shared<RoutineState>();
  state->id = nextId_++;
  state->owner = owner;
  state->coroutine = coroutine;
  routines_.push_back(state);
  // The state is already in the list when the first stretch runs, so a child launched by that
  // stretch lands behind its parent.
  if (!Resume(*state)) state->finished = true;
  return state;
}

bool RoutineRunner::Resume(RoutineState& state) {
  auto& promise = state.coroutine.promise();
  // Cleared before resuming, so a routine that suspends without naming a wait is simply ready at
  // the next normal Tick.
  promise.wait = RoutineWait::None;
  promise.child.reset();
  state.coroutine.resume();
  if (promise.error) {
    engine_.ReportException("routine", promise.error);
    promise.error = nullptr;
    return false;
  }
  if (state.coroutine.done()) return false;
  if (promise.pendingChild) {
    auto child = promise.pendingChild;
    promise.pendingChild = {};
    promise.child = Launch(state.owner, child);
  }
  return true;
}

bool RoutineRunner::Ready(RoutineState& state, bool endOfFrame) const {
  auto& p = state.coroutine.promise();
  const Time& t = engine_.time();
  if (endOfFrame) return p.wait == RoutineWait::EndOfFrame;
  switch (p.wait) {
    case RoutineWait::None: return true;
    case RoutineWait::Frame: return t.frameCount > p.frame;
    // The small tolerance absorbs rounding: with `until` 2.0, a clock at 1.9999995 already counts
    // as reached.
    case RoutineWait::Seconds: return t.timeExact >= p.until - 1e-6;
    case RoutineWait::Realtime: return t.realtimeExact >= p.until - 1e-6;
    case RoutineWait::Until: return !p.condition || p.condition();
    case RoutineWait::While: return !p.condition || !p.condition();
    case RoutineWait::Child: return !p.child || p.child->finished;
    case RoutineWait::EndOfFrame: return false;
  }
  return false;
}

void RoutineRunner::Tick(bool endOfFrame) {
  // Routines launched during this pass sit past `count` and wait for the next Tick; the second
  // bound covers a list emptied by a resumed routine.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
    auto state = routines_[i];
    if (state->finished) continue;
    auto owner = state->owner.lock();
    if (!owner || owner->IsRemoved() || !owner->object().activeInHierarchy()) {
      // An inactive owner ends the routine for good; activating the object again does not continue
      // it.
      state->finished = true;
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(*state, endOfFrame);
    } catch (...) {
      engine_.ReportException("routine wait condition", std::current_exception());
      state->finished = true;
      continue;
    }
    if (ready && !Resume(*state)) state->finished = true;
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::shared_ptr<RoutineState>& s) { return s->finished; }),
                  routines_.end());
}

void RoutineRunner::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state) return;
  state->finished = true;
  auto& promise = state->coroutine.promise();
  if (promise.child) Stop(promise.child);
}

void RoutineRunner::StopAll(const Component& owner) {
  for (auto& state : routines_) {
    auto o = state->owner.lock();
    // Routines whose owner no longer exists are ended along the way.
    if (!o || o.get() == &owner) state->finished = true;
  }
}

std::size_t RoutineRunner::runningCount() const {
  return std::count_if(routines_.begin(), routines_.end(),
                       [](const std::shared_ptr<RoutineState>& s) { return !s->finished; });
}

}  // namespace engine
