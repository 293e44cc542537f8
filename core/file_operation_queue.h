#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "core/file_data.h"

namespace engine {
class WorkerPool;
}

namespace Kestrova {

// One queued file operation: its data and worker body; `finished` turns true (release) after the
// body has set the data's code and contents.
struct FileOperation {
  FileOperation(FileData _data, std::function<void(FileData&)> _body)
      : data(std::move(_data)), body(std::move(_body)) {}

  FileData data;
  std::function<void(FileData&)> body;
  std::atomic<bool> finished{false};
};

// Runs file operations on worker threads with one queue per path under one lock: the operations of
// a path run one at a time in request order, different paths side by side. The lock is never held
// during file work. Any thread.
class FileOperationQueue {
 public:
  // Queues the operation behind the ones of its path, or starts it when its path has none.
  static void AddTaskToList(std::shared_ptr<FileOperation> operation);
  // Paths with queued or running operations.
  static std::size_t PendingPaths();
  // Blocks until no operation is queued or running (tests, shutdown).
  static void WaitIdle();
  // Holds the operations on paths below `folder` (a snapshot resets or loads it): the ones queued
  // there run to their end first, then new ones wait, queued in order, until ReleaseFolder. Main
  // thread; one folder at a time.
  static void HoldFolder(const std::string& folder);
  static void ReleaseFolder();
  // The workers (also used for JSON conversions off the main thread).
  static engine::WorkerPool& Workers();

 private:
  static void Start(std::shared_ptr<FileOperation> operation);
  static void OnOperationEnded(const std::string& path);
};

}  // namespace Kestrova
