/*
 * Keeps a list of named method calls with due times and runs them from Tick through the component
 * registry. Cancelling marks an entry instead of erasing it, so a method called from Tick can
 * cancel without shifting the list being walked; Tick erases the marked entries at its end.
 */
#include "engine/delayed_calls.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

void DelayedCalls::Add(Component& owner, const std::string& method, float delay, float repeat) {
  const auto* info = ComponentRegistry::Get().InfoOf(owner);
  if (!info || !info->FindMethod(method)) {
    engine_.log().Error(std::string("Delayed call: ") + owner.ClassName() + " has no method '" + method + "'");
    return;
  }
  calls_.push_back({owner.handle(), method, engine_.time().timeExact + std::max(0.0f, delay), repeat, false});
}

void DelayedCalls::Cancel(const Component& owner) {
  for (auto& c : calls_)
    if (c.owner.get() == &owner) c.cancelled = true;
}

void DelayedCalls::Cancel(const Component& owner, const std::string& method) {
  for (auto& c : calls_)
    if (c.owner.get() == &owner && c.method == method) c.cancelled = true;
}

bool DelayedCalls::IsPending(const Component& owner, const std::string& method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner.get() == &owner && c.method == method;
  });
}

void DelayedCalls::Tick() {
  const double now = engine_.time().timeExact;
  const std::size_t count = calls_.size();
  // Goes by index up to the count at the start: a called method may Add, which can move the
  // vector's storage, and the new call waits for the next Tick.
  for (std::size_t i = 0; i < count; ++i) {
    if (calls_[i].cancelled || calls_[i].due > now + 1e-6) continue;
    Component* owner = calls_[i].owner.get();
    if (!owner) {
      calls_[i].cancelled = true;
      continue;
    }
    std::string method = calls_[i].method;
    // Settled before the call, so a Cancel made inside it holds. Advancing from due, not from now,
    // keeps the rhythm: due 1.0 with repeat 0.5, run at 1.2, is next due at 1.5.
    if (calls_[i].repeat > 0) calls_[i].due += calls_[i].repeat;
    else calls_[i].cancelled = true;
    const auto* info = ComponentRegistry::Get().InfoOf(*owner);
    const auto* m = info ? info->FindMethod(method) : nullptr;
    if (!m) continue;
    try {
      m->call(*owner, MethodArg());
    } catch (...) {
      engine_.ReportException(std::string(owner->ClassName()) + "." + method, std::current_exception());
    }
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
}

}  // namespace engine
