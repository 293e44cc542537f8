#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineState;

// A frame-resumed routine: a coroutine that a component runs across frames.
//   engine::Routine Blink() {
//     for (;;) { Toggle(); co_await engine::WaitSeconds{0.5f}; }
//   }
//   StartRoutine(Blink());
// It starts at once and runs until its first wait; it stops when it returns, when it is stopped, or
// when its component is removed or its object deactivated.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Waits for the next frame.
struct WaitFrame {};
// Waits for the given scaled seconds of game time.
struct WaitSeconds {
  float seconds = 0;
};
// Waits for the given unscaled seconds.
struct WaitSecondsRealtime {
  float seconds = 0;
};
// Waits until the condition holds (checked once per frame).
struct WaitUntil {
  std::function<bool()> condition;
};
// Waits while the condition holds (checked once per frame).
struct WaitWhile {
  std::function<bool()> condition;
};
// Waits until the end of the frame, after rendering.
struct WaitEndOfFrame {};

enum class RoutineWait { None, Frame, Seconds, Realtime, Until, While, Child, EndOfFrame };

struct Routine::promise_type {
  RoutineWait wait = RoutineWait::None;
  std::int64_t frame = 0;  // frame in which the wait began
  double until = 0;        // time at which a timed wait ends
  std::function<bool()> condition;
  Routine::Handle pendingChild;               // nested routine to start once this one suspends
  std::shared_ptr<RoutineState> child;        // nested routine being waited for
  std::exception_ptr error;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  std::suspend_always await_transform(WaitFrame);
  std::suspend_always await_transform(WaitSeconds w);
  std::suspend_always await_transform(WaitSecondsRealtime w);
  std::suspend_always await_transform(WaitUntil w);
  std::suspend_always await_transform(WaitWhile w);
  std::suspend_always await_transform(WaitEndOfFrame);
  std::suspend_always await_transform(Routine child);
};

// The engine's record of one running routine.
struct RoutineState {
  std::uint64_t id = 0;
  std::weak_ptr<Component> owner;
  Routine::Handle coroutine;
  bool finished = false;
  ~RoutineState();
};

// Names a started routine so that it can be stopped; reads as not running once it ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const;
  void Stop();
  explicit operator bool() const { return IsRunning(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
