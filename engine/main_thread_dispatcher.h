#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Runs callbacks on the engine's main thread. Any thread may post; the engine drains the queue once
// per frame, so results of worker tasks and native callbacks never touch game state off the main thread.
class MainThreadDispatcher {
 public:
  void Post(std::function<void()> callback);

  // Runs everything posted before the call (callbacks posted while running wait for the next call).
  // Returns how many callbacks ran. Main thread only.
  std::size_t RunPending();

  std::size_t PendingCount() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
