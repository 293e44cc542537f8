#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/worker_task.h"

namespace engine {

// A task that the holder of its source finishes later, from any thread: the awaitable of work that
// is not one function on the pool (a request polled on the main thread). Finishing twice is ignored.
template <class T>
class TaskSource {
 public:
  explicit TaskSource(WorkerPool& pool) : state_(std::make_shared<task_detail::State<T>>(&pool)) {}

  Task<T> GetTask() const { return Task<T>(state_); }
  void SetResult(T value) {
    if (!IsFinished()) state_->Finish(std::move(value), nullptr);
  }
  void SetException(std::exception_ptr error) {
    if (!IsFinished()) state_->Finish(std::nullopt, std::move(error));
  }

 private:
  bool IsFinished() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->done;
  }
  std::shared_ptr<task_detail::State<T>> state_;
};

}  // namespace engine
