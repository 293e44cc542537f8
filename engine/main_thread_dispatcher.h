#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Runs callbacks on the engine's main thread. Any thread may post; the engine drains the queue once
// per frame, so results of worker tasks and native callbacks never touch game state off the main thread.
// Timers ("continue on the main thread after 100 ms") run in the first RunPending after their due
// time on the dispatcher's clock. A callback that throws is reported to the error handler and the
// remaining callbacks still run.
class MainThreadDispatcher {
 public:
  // Seconds, monotonic. PostAfter reads it on the posting thread, so it must be safe from any thread.
  using Clock = std::function<double()>;
  using ErrorHandler = std::function<void(const std::string& message)>;
  using TimerId = std::uint64_t;

  // Without a clock the dispatcher uses the process's steady clock.
  explicit MainThreadDispatcher(Clock clock = {});

  void Post(std::function<void()> callback);

  // Runs `callback` on the main thread once `seconds` have passed on the clock (0 or less: next run).
  TimerId PostAfter(double seconds, std::function<void()> callback);
  // Returns whether the timer was still waiting.
  bool CancelTimer(TimerId id);

  // Runs everything posted before the call (callbacks posted while running wait for the next call),
  // then every timer that is due. Returns how many callbacks ran. Main thread only.
  std::size_t RunPending();

  std::size_t PendingCount() const;  // posted callbacks and waiting timers
  void Clear();

  void SetClock(Clock clock);
  // Default handler writes to standard error.
  void SetErrorHandler(ErrorHandler handler);

 private:
  struct Timer {
    TimerId id;
    double due;
    std::function<void()> callback;
  };

  void RunGuarded(std::function<void()>& callback);
  double Now() const;

  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<Timer> timers_;  // in posting order
  TimerId next_timer_id_ = 1;
  Clock clock_;
  ErrorHandler error_handler_;
};

}  // namespace engine
