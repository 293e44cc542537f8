#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/main_thread_dispatcher.h"
#include "engine/worker_pool.h"

namespace engine {

template <class T>
class Task;

namespace task_detail {

template <class T>
using ValueOf = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

std::string DescribeException(const std::exception_ptr& error);

template <class T>
struct State {
  explicit State(WorkerPool* p) : pool(p) {}

  WorkerPool* pool;
  mutable std::mutex mutex;
  std::condition_variable done_changed;
  bool done = false;
  std::optional<ValueOf<T>> value;
  std::exception_ptr error;
  std::vector<std::function<void()>> continuations;

  void Finish(std::optional<ValueOf<T>> result, std::exception_ptr failure) {
    std::vector<std::function<void()>> pending;
    {
      std::lock_guard<std::mutex> lock(mutex);
      value = std::move(result);
      error = std::move(failure);
      done = true;
      pending.swap(continuations);
    }
    done_changed.notify_all();
    for (auto& continuation : pending) pool->Submit(std::move(continuation));
  }

  // Runs `continuation` on the pool once done (at once when already done).
  void WhenDone(std::function<void()> continuation) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (!done) {
        continuations.push_back(std::move(continuation));
        return;
      }
    }
    pool->Submit(std::move(continuation));
  }
};

template <class T, class F, class... Args>
void RunInto(const std::shared_ptr<State<T>>& state, F& work, Args&&... args) {
  try {
    if constexpr (std::is_void_v<T>) {
      work(std::forward<Args>(args)...);
      state->Finish(std::monostate{}, nullptr);
    } else {
      state->Finish(work(std::forward<Args>(args)...), nullptr);
    }
  } catch (...) {
    state->Finish(std::nullopt, std::current_exception());
  }
}

}  // namespace task_detail

// Work running on a worker pool. The main thread reads its completion by polling
// `IsDone` (once per frame); the outcome is a value or the exception the work threw. Copies share
// one state. The pool must outlive the task's work and continuations.
template <class T>
class Task {
 public:
  using Value = task_detail::ValueOf<T>;

  Task() = default;

  bool IsValid() const { return state_ != nullptr; }

  bool IsDone() const {
    if (!state_) return false;
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->done;
  }

  bool IsFaulted() const {
    if (!state_) return false;
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->done && state_->error != nullptr;
  }

  bool IsSucceeded() const {
    if (!state_) return false;
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->done && state_->error == nullptr;
  }

  // The value of a task that succeeded; rethrows the failure of a faulted one; throws
  // std::logic_error while the task is running.
  const Value& Result() const {
    RequireState();
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (!state_->done) throw std::logic_error("Task::Result - the task has not finished");
    if (state_->error) std::rethrow_exception(state_->error);
    return *state_->value;
  }

  // The value, or `fallback` when the task failed or has not finished.
  Value ResultOr(Value fallback) const {
    if (!state_) return fallback;
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (!state_->done || state_->error) return fallback;
    return *state_->value;
  }

  std::exception_ptr Exception() const {
    if (!state_) return nullptr;
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->error;
  }

  // The failure's message; empty unless faulted.
  std::string Error() const { return task_detail::DescribeException(Exception()); }

  void Wait() const {
    RequireState();
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->done_changed.wait(lock, [this] { return state_->done; });
  }

  bool WaitFor(double seconds) const {
    RequireState();
    std::unique_lock<std::mutex> lock(state_->mutex);
    return state_->done_changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                         [this] { return state_->done; });
  }

  // Runs `next(const Task<T>&)` on a worker once this task has finished, whether it succeeded or
  // failed. The returned task carries the continuation's own outcome.
  template <class F>
  auto ContinueWith(F next) const -> Task<std::invoke_result_t<F, const Task<T>&>> {
    using R = std::invoke_result_t<F, const Task<T>&>;
    RequireState();
    auto result_state = std::make_shared<task_detail::State<R>>(state_->pool);
    Task<T> self = *this;
    state_->WhenDone([self, result_state, next = std::move(next)]() mutable {
      task_detail::RunInto<R>(result_state, next, self);
    });
    return Task<R>(result_state);
  }

  // Runs `next(const Task<T>&)` on the main thread (through the dispatcher) once this task has
  // finished, whatever its outcome.
  template <class F>
  void ContinueOnMainThread(MainThreadDispatcher& dispatcher, F next) const {
    RequireState();
    Task<T> self = *this;
    state_->WhenDone([self, &dispatcher, next = std::move(next)]() mutable {
      dispatcher.Post([self, next = std::move(next)]() mutable { next(self); });
    });
  }

  explicit Task(std::shared_ptr<task_detail::State<T>> state) : state_(std::move(state)) {}

 private:
  void RequireState() const {
    if (!state_) throw std::logic_error("Task - empty task");
  }

  std::shared_ptr<task_detail::State<T>> state_;
};

// A task that has already finished with `value` (its continuations run on `pool`).
template <class T>
Task<T> FinishedTask(WorkerPool& pool, T value) {
  auto state = std::make_shared<task_detail::State<T>>(&pool);
  state->Finish(std::move(value), nullptr);
  return Task<T>(state);
}

// Starts `work()` on the pool. An exception thrown by the work faults the task.
template <class F>
auto RunTask(WorkerPool& pool, F work) -> Task<std::invoke_result_t<F>> {
  using R = std::invoke_result_t<F>;
  auto state = std::make_shared<task_detail::State<R>>(&pool);
  pool.Submit([state, work = std::move(work)]() mutable { task_detail::RunInto<R>(state, work); });
  return Task<R>(state);
}

}  // namespace engine
