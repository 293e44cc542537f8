#include "core/file_operation_queue.h"

#include <deque>
#include <map>
#include <mutex>

#include "engine/worker_pool.h"

namespace Kestrova {

namespace {

struct QueueState {
  std::mutex lock;
  std::map<std::string, std::deque<std::shared_ptr<FileOperation>>> pending_operations;
  // Last, so that it stops (and finishes its jobs) before the queues go.
  engine::WorkerPool workers{4};
};

QueueState& State() {
  static QueueState state;
  return state;
}

}  // namespace

engine::WorkerPool& FileOperationQueue::Workers() { return State().workers; }

void FileOperationQueue::AddTaskToList(std::shared_ptr<FileOperation> operation) {
  QueueState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  auto it = state.pending_operations.find(operation->data.path);
  if (it != state.pending_operations.end()) {
    it->second.push_back(std::move(operation));
    return;
  }
  state.pending_operations[operation->data.path].push_back(operation);
  Start(std::move(operation));
}

void FileOperationQueue::Start(std::shared_ptr<FileOperation> operation) {
  State().workers.Submit([operation = std::move(operation)] {
    try {
      operation->body(operation->data);
    } catch (...) {
      operation->data.code = FileTaskCode::Error;
    }
    const std::string path = operation->data.path;
    operation->finished.store(true, std::memory_order_release);
    OnOperationEnded(path);
  });
}

void FileOperationQueue::OnOperationEnded(const std::string& path) {
  QueueState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  auto it = state.pending_operations.find(path);
  if (it == state.pending_operations.end()) return;
  it->second.pop_front();
  if (it->second.empty()) {
    state.pending_operations.erase(it);
    return;
  }
  Start(it->second.front());
}

std::size_t FileOperationQueue::PendingPaths() {
  QueueState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.pending_operations.size();
}

void FileOperationQueue::WaitIdle() { State().workers.WaitIdle(); }

}  // namespace Kestrova
