/*
 * Records what a routine waits for at each co_await and manages ownership of coroutine frames.
 * Each await_transform stores the wait in the promise and suspends, returning control to whoever
 * resumed the routine; nothing here resumes it.
 */
#include "engine/routine.h"

#include "engine/engine.h"
#include "engine/routine_runner.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The old frame would leak if it were not destroyed first; the self check keeps a routine from
    // destroying its own.
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::suspend_always Routine::promise_type::await_transform(WaitFrame) {
  wait = RoutineWait::Frame;
  frame = Engine::Current().time().frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = RoutineWait::Seconds;
  // An absolute end time: 0.5 seconds awaited at 10.0 ends at 10.5.
  until = Engine::Current().time().timeExact + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) {
  wait = RoutineWait::Realtime;
  until = Engine::Current().time().realtimeExact + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = RoutineWait::Until;
  condition = std::move(w.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  wait = RoutineWait::While;
  condition = std::move(w.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitEndOfFrame) {
  wait = RoutineWait::EndOfFrame;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
  wait = RoutineWait::Child;
  // Without Release, the parameter's destructor would destroy the child's frame before it could
  // run.
  pendingChild = child.Release();
  return {};
}

RoutineState::~RoutineState() {
  if (coroutine) coroutine.destroy();
}

bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && !state->finished;
}

void RoutineHandle::Stop() {
  auto state = state_.lock();
  // The HasCurrent test lets a handle be stopped after the engine is gone.
  if (state && !state->finished && Engine::HasCurrent()) Engine::Current().routines().Stop(state);
}

}  // namespace engine
