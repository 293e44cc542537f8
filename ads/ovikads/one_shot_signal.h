#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"

namespace Kestrova::OvikAdsPackage {

// A completion set once with a value, which continuations wait for. Once it is set they run on the
// main thread in the order they were given: those given before run in the engine's next dispatcher
// run; a later one runs at once, unless some given before it still wait, then after them. A
// continuation that throws is logged as an unhandled exception and the next ones still run. Main
// thread.
template <class T>
class OneShotSignal {
 public:
  using Continuation = std::function<void(const T&)>;

  OneShotSignal() : state_(std::make_shared<State>()) {}

  bool IsSet() const { return state_->value.has_value(); }

  void Then(Continuation continuation) {
    if (state_->value && state_->waiting.empty()) {
      RunGuarded(continuation, *state_->value);
      return;
    }
    state_->waiting.push_back(std::move(continuation));
  }

  // Only the first value counts.
  void Set(T value) {
    if (state_->value) return;
    state_->value = std::move(value);
    if (state_->waiting.empty()) return;
    std::weak_ptr<State> weak = state_;
    engine::Engine::Current().dispatcher().Post([weak] {
      if (auto state = weak.lock()) Drain(*state);
    });
  }

  std::size_t WaitingCount() const { return state_->waiting.size(); }

 private:
  struct State {
    std::optional<T> value;
    std::deque<Continuation> waiting;
  };

  static void Drain(State& state) {
    while (!state.waiting.empty()) {
      Continuation next = std::move(state.waiting.front());
      state.waiting.pop_front();
      RunGuarded(next, *state.value);
    }
  }

  static void RunGuarded(Continuation& continuation, const T& value) {
    try {
      continuation(value);
    } catch (const std::exception& e) {
      engine::Engine::Current().log().Exception(e.what());
    } catch (...) {
      engine::Engine::Current().log().Exception("unknown exception");
    }
  }

  std::shared_ptr<State> state_;
};

}  // namespace Kestrova::OvikAdsPackage
