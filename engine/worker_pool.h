#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A small fixed pool of worker threads that runs submitted jobs in submission order (as threads free
// up). The destructor finishes every job already submitted, then joins the threads.
class WorkerPool {
 public:
  explicit WorkerPool(std::size_t thread_count = 4);
  ~WorkerPool();

  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Jobs must not throw; tasks wrap their work so that nothing escapes.
  void Submit(std::function<void()> job);

  // Blocks until no job is queued or running (tests and shutdown).
  void WaitIdle();

  std::size_t ThreadCount() const { return threads_.size(); }

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
