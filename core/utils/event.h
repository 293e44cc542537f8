#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/callback_list.h"
#include "engine/engine.h"

namespace Kestrova::Utils {

// A service's event: listeners added and removed by id, called in the order they were added. A
// listener that throws is reported to the engine log under the event's name; the others still run.
template <class Lock, class... Args>
class BasicEvent {
 public:
  using Listener = typename engine::BasicCallbackList<Lock, Args...>::Callback;

  explicit BasicEvent(std::string name = "Event") : name_(std::move(name)) {}

  int Add(Listener listener) { return listeners_.Add(std::move(listener)); }
  // Unknown ids (0 included) are ignored.
  void Remove(int id) { listeners_.Remove(id); }
  void Clear() { listeners_.Clear(); }
  std::size_t size() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    listeners_.RaiseGuarded(
        [this](std::exception_ptr failure) {
          if (engine::Engine::HasCurrent()) engine::Engine::Current().ReportException(name_, failure);
        },
        args...);
  }

 private:
  std::string name_;
  engine::BasicCallbackList<Lock, Args...> listeners_;
};

// An event of one thread (a static service's).
template <class... Args>
using Event = BasicEvent<engine::NoLock, Args...>;

}  // namespace Kestrova::Utils
