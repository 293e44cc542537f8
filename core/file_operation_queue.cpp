/*
 * Runs file work on a pool of four workers, kept in order per path by a map of queues. The
 * operation at the front of a path's queue is the one running or held; it stays there until its
 * job ends, and the ending job removes it and starts the next. While a folder is held, new
 * operations below it are queued but not given to the pool, and ReleaseFolder starts the front of
 * each waiting queue. One mutex guards the queues and the hold.
 */
#include "core/file_operation_queue.h"

#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "engine/worker_pool.h"

namespace Kestrova {

namespace {

struct QueueState {
  std::mutex lock;
  std::map<std::string, std::deque<std::shared_ptr<FileOperation>>> pending_operations;
  // While a folder is held: the folder ("" when none) and its paths whose next operation waits.
  std::string held_folder;
  std::set<std::string> held_paths;
  // Last, so that it stops (and finishes its jobs) before the queues go.
  engine::WorkerPool workers{4};
};

QueueState& State() {
  static QueueState state;
  return state;
}

// Matches whole path components: folder "save/slot1" covers "save/./slot1/a.json" but not
// "save/slot10/a.json", because the character after the prefix must be "/".
bool Below(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  const std::string normal = std::filesystem::path(path).lexically_normal().generic_string();
  return normal == folder || (normal.size() > folder.size() && normal.compare(0, folder.size(), folder) == 0 &&
                              normal[folder.size()] == '/');
}

// Starts the operation unless its path is held (then it waits for the release). Under the lock.
void StartOrHold(QueueState& state, std::shared_ptr<FileOperation> operation,
                 void (*start)(std::shared_ptr<FileOperation>)) {
  if (Below(operation->data.path, state.held_folder)) {
    state.held_paths.insert(operation->data.path);
    return;
  }
  start(std::move(operation));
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
  // Queued before it starts, because the map entry is what tells later calls that the path is
  // busy.
  state.pending_operations[operation->data.path].push_back(operation);
  StartOrHold(state, std::move(operation), &FileOperationQueue::Start);
}

void FileOperationQueue::Start(std::shared_ptr<FileOperation> operation) {
  State().workers.Submit([operation = std::move(operation)] {
    try {
      operation->body(operation->data);
    } catch (...) {
      operation->data.code = FileTaskCode::Error;
    }
    const std::string path = operation->data.path;
    // Publishes the data to the thread that reads this flag with acquire, so the code and contents
    // must be set before it.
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
  StartOrHold(state, it->second.front(), &FileOperationQueue::Start);
}

std::size_t FileOperationQueue::PendingPaths() {
  QueueState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.pending_operations.size();
}

void FileOperationQueue::WaitIdle() { State().workers.WaitIdle(); }

void FileOperationQueue::HoldFolder(const std::string& folder) {
  QueueState& state = State();
  const std::string held = std::filesystem::path(folder).lexically_normal().generic_string();
  // What was asked for before the hold is done first.
  state.workers.WaitIdle();
  // Taken only after the wait: an ending job needs this lock in OnOperationEnded, so waiting with
  // it held would deadlock.
  std::lock_guard<std::mutex> guard(state.lock);
  // Below expects no trailing slash, so "save/slot1/" becomes "save/slot1"; the root "/" is kept.
  state.held_folder = held.size() > 1 && held.back() == '/' ? held.substr(0, held.size() - 1) : held;
}

void FileOperationQueue::ReleaseFolder() {
  QueueState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.held_folder.clear();
  for (const std::string& path : state.held_paths)
    if (auto it = state.pending_operations.find(path); it != state.pending_operations.end() && !it->second.empty())
      Start(it->second.front());
  state.held_paths.clear();
}

}  // namespace Kestrova
