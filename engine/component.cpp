/*
 * Forwards a component's calls to its scene object or to the current engine, which holds the
 * routines and the delayed calls. The component itself keeps just its flags. Calls that reach the
 * object need it attached first, as the object pointer starts null.
 */
#include "engine/component.h"

#include "engine/delayed_calls.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine_runner.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }
Handle<Object> Component::objectHandle() const { return object_->handle(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored even during or after removal, but the engine is then no longer asked to
  // refresh the component.
  if (!removed_ && !removing_) Engine::Current().RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { Engine::Current().routines().StopAll(*this); }

void Component::Invoke(const std::string& method, float delaySeconds) {
  // The -1 fills the place of the repeat interval, which InvokeRepeating passes as a real time.
  Engine::Current().delayedCalls().Add(*this, method, delaySeconds, -1);
}

void Component::InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds) {
  Engine::Current().delayedCalls().Add(*this, method, delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() { Engine::Current().delayedCalls().Cancel(*this); }

void Component::CancelInvoke(const std::string& method) { Engine::Current().delayedCalls().Cancel(*this, method); }

bool Component::IsInvoking(const std::string& method) const {
  return Engine::Current().delayedCalls().IsPending(*this, method);
}

void Component::SendMessage(const std::string& method, const MethodArg& arg) const {
  object_->SendMessage(method, arg);
}

}  // namespace engine
