/*
 * Chains save tasks so that the end of one starts the next. The running task's entry stays at the
 * front of the deque until OnOperationEnded removes it, so an empty deque means that nothing is
 * queued or running.
 */
#include "core/saved_data_save_queue.h"

#include <memory>

#include "engine/worker_pool.h"

namespace Kestrova {

namespace {

struct QueueState {
  std::mutex mutex;
  std::condition_variable idle;
  std::deque<SavedDataSaveQueue::SaveTask> pending_saves;
};

QueueState& State() {
  static QueueState state;
  return state;
}

engine::WorkerPool& Pool() {
  static engine::WorkerPool pool(1);
  return pool;
}

}  // namespace

void SavedDataSaveQueue::AddTaskToList(SaveTask task) {
  auto& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.pending_saves.push_back(std::move(task));
  // A size of 1 means no other task is running; otherwise the running one starts this task when
  // its turn comes.
  if (state.pending_saves.size() == 1) Start(state.pending_saves.front());
}

void SavedDataSaveQueue::Start(SaveTask task) {
  Pool().Submit([task = std::move(task)] {
    try {
      task();
    } catch (...) {
      // A failed save ends like any other; the task reports its own failures.
    }
    // Stands after the catch so that a throwing task is removed too; otherwise the queue would
    // stall.
    OnOperationEnded();
  });
}

void SavedDataSaveQueue::OnOperationEnded() {
  auto& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.pending_saves.pop_front();
  if (!state.pending_saves.empty()) {
    Start(state.pending_saves.front());
  } else {
    state.idle.notify_all();
  }
}

// Must not be called from a save task: its own entry stays queued until it returns, so the wait
// would never end.
void SavedDataSaveQueue::WaitIdle() {
  auto& state = State();
  std::unique_lock<std::mutex> lock(state.mutex);
  state.idle.wait(lock, [&] { return state.pending_saves.empty(); });
}

std::size_t SavedDataSaveQueue::PendingCount() {
  auto& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.pending_saves.size();
}

}  // namespace Kestrova
