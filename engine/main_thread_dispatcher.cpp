#include "engine/main_thread_dispatcher.h"

namespace engine {

void MainThreadDispatcher::Post(std::function<void()> callback) {
  if (!callback) return;
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(callback));
}

std::size_t MainThreadDispatcher::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& callback : batch) callback();
  return batch.size();
}

std::size_t MainThreadDispatcher::PendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

void MainThreadDispatcher::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.clear();
}

}  // namespace engine
