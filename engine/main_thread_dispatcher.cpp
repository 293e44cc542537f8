/*
 * Moves callbacks from any thread onto the one that calls RunPending. Posted callbacks and timers
 * wait in two vectors behind one mutex; RunPending takes work out under the lock and runs it after
 * releasing it, so a callback may itself post, cancel or clear without deadlocking. The clock and
 * the error handler are copied out under the same lock and called outside it for the same reason.
 */
#include "engine/main_thread_dispatcher.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>

namespace engine {

namespace {

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

MainThreadDispatcher::MainThreadDispatcher(Clock clock) : clock_(std::move(clock)) {}

void MainThreadDispatcher::Post(std::function<void()> callback) {
  if (!callback) return;
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(callback));
}

MainThreadDispatcher::TimerId MainThreadDispatcher::PostAfter(double seconds,
                                                              std::function<void()> callback) {
  // Ids start at 1, so 0 tells the caller that no timer was made.
  if (!callback) return 0;
  // Now() takes the mutex, which is not recursive, so the due time is worked out before locking
  // here.
  const double due = Now() + std::max(0.0, seconds);
  std::lock_guard<std::mutex> lock(mutex_);
  const TimerId id = next_timer_id_++;
  timers_.push_back(Timer{id, due, std::move(callback)});
  return id;
}

bool MainThreadDispatcher::CancelTimer(TimerId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

std::size_t MainThreadDispatcher::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The swap leaves queue_ empty, so whatever this batch posts waits for the next call.
    batch.swap(queue_);
  }
  for (auto& callback : batch) RunGuarded(callback);

  // Read after the batch has run, so a zero-delay timer set by one of its callbacks can still run
  // in this call.
  const double now = Now();
  std::vector<Timer> due;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Waiting timers move to the front and due ones to the back. Both keep posting order, which
    // the stable sort below needs so that timers with equal due times run in the order they were
    // posted.
    auto split = std::stable_partition(timers_.begin(), timers_.end(),
                                       [now](const Timer& t) { return t.due > now; });
    // Due timers leave timers_ before the first one runs, so CancelTimer returns false for them
    // from here on.
    due.assign(std::make_move_iterator(split), std::make_move_iterator(timers_.end()));
    timers_.erase(split, timers_.end());
  }
  std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
  for (auto& timer : due) RunGuarded(timer.callback);
  return batch.size() + due.size();
}

std::size_t MainThreadDispatcher::PendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + timers_.size();
}

void MainThreadDispatcher::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.clear();
  timers_.clear();
}

void MainThreadDispatcher::SetClock(Clock clock) {
  std::lock_guard<std::mutex> lock(mutex_);
  clock_ = std::move(clock);
}

void MainThreadDispatcher::SetErrorHandler(ErrorHandler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  error_handler_ = std::move(handler);
}

void MainThreadDispatcher::RunGuarded(std::function<void()>& callback) {
  std::string failure;
  try {
    callback();
    return;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown exception";
  }
  ErrorHandler handler;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    handler = error_handler_;
  }
  const std::string message = "MainThreadDispatcher::RunPending - callback failed: " + failure;
  if (handler) {
    handler(message);
  } else {
    std::cerr << message << '\n';
  }
}

double MainThreadDispatcher::Now() const {
  Clock clock;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    clock = clock_;
  }
  return clock ? clock() : SteadySeconds();
}

}  // namespace engine
