#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace Kestrova {

// Runs the store's save tasks one at a time, in the order they were queued, on a worker thread.
// The lock guards only the queue, never the file work.
class SavedDataSaveQueue {
 public:
  using SaveTask = std::function<void()>;

  // Queues a task that has not started yet; starts it at once when nothing else runs.
  static void AddTaskToList(SaveTask task);
  // Blocks until every queued task has ended (tests, shutdown).
  static void WaitIdle();
  static std::size_t PendingCount();

 private:
  static void Start(SaveTask task);
  static void OnOperationEnded();
};

}  // namespace Kestrova
