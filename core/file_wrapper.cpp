/*
 * Ties callers on the main thread to the file workers. A request becomes a FileOperation that goes
 * to FileOperationQueue and, with its delivery function, into the live component's list; OnFrame
 * later sees the finished flag and calls the callback. JSON parsing uses the same workers through
 * RunOnWorker, with a routine on the component waiting for the end. With no live component and no
 * engine to create one on, Run reports an error at once and RunOnWorker does both steps inline.
 */
#include "core/file_wrapper.h"

#include <set>
#include <string>

#include <exception>

#include "core/file_operation_queue.h"
#include "core/file_operations.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/worker_task.h"

namespace Kestrova {

ENGINE_REGISTER_COMPONENT_AS(FileWrapper, "Kestrova.FileWrapper");

engine::Handle<FileWrapper> FileWrapper::instance;

namespace {

// Both functions are taken by value so that they live in the coroutine's frame across the waits;
// references could dangle.
engine::Routine PollUntil(std::function<bool()> done, std::function<void()> then) {
  while (!done()) co_await engine::WaitFrame{};
  then();
}

}  // namespace

void FileWrapper::OnCreate() {
  if (instance && instance.get() != this) {
    engine::RemoveImmediate(&object());
    return;
  }
  instance = HandleAs<FileWrapper>();
  engine::KeepAcrossLoads(&object());
}

void FileWrapper::OnRemoved() {
  // A later copy being removed must not clear the handle of the live one.
  if (instance.get() == this) instance.reset();
}

FileWrapper* FileWrapper::Live() {
  if (instance) return instance.get();
  if (!engine::Engine::HasCurrent()) return nullptr;
  auto holder = engine::Object::Create("FileWrapper");
  // OnCreate of the new component fills in the instance returned below.
  holder->AddComponent<FileWrapper>();
  return instance.get();
}

// An exception let through here would leave OnFrame half-way, after it has emptied deliveries_,
// and lose the deliveries it still holds in local lists.
void FileWrapper::CallGuarded(const char* operation, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    if (engine::Engine::HasCurrent())
      engine::GetLog().Error(std::string("FileWrapper::") + operation + " - callback failed: " + e.what());
  } catch (...) {
    if (engine::Engine::HasCurrent())
      engine::GetLog().Error(std::string("FileWrapper::") + operation + " - callback failed");
  }
}

void FileWrapper::Run(std::shared_ptr<FileOperation> operation, std::function<void(const FileData&)> deliver) {
  FileWrapper* live = Live();
  if (!live) {
    // No engine to deliver on: nothing runs, the caller hears of an error at once.
    operation->data.code = FileTaskCode::Error;
    operation->data.contents.clear();
    deliver(operation->data);
    return;
  }
  FileOperationQueue::AddTaskToList(operation);
  live->deliveries_.push_back({std::move(operation), std::move(deliver)});
}

void FileWrapper::OnFrame() {
  if (deliveries_.empty()) return;
  // A finished operation waits while an earlier one of the same path has not been delivered, so each
  // path's callbacks come in the order the operations were asked for (the workers may finish a later
  // one before the main thread sees the earlier one).
  std::vector<Delivery> pending = std::move(deliveries_);
  // Emptied so that requests made by callbacks during the loop gather here, apart from the ones
  // being checked.
  deliveries_.clear();
  std::vector<Delivery> kept;
  std::set<std::string> waiting;
  for (auto& d : pending) {
    const std::string& path = d.operation->data.path;
    // If the first write to "a" is unfinished when checked and the second finishes just after, "a"
    // is already in waiting, so the second is kept too; a finished "b" is still delivered.
    if (!waiting.count(path) && d.operation->finished.load(std::memory_order_acquire)) {
      d.deliver(d.operation->data);
      continue;
    }
    waiting.insert(path);
    kept.push_back(std::move(d));
  }
  // Operations asked for by the callbacks above come after the ones still waiting.
  for (auto& d : deliveries_) kept.push_back(std::move(d));
  deliveries_ = std::move(kept);
}

void FileWrapper::ReadFileAsync(const std::string& _path, OnFileReadCallback _callback) {
  // An empty path is answered at once, before this call returns, not from OnFrame.
  if (_path.empty()) {
    if (_callback) CallGuarded("ReadFileAsync", [&] { _callback(FileTaskCode::FileNotFound, ""); });
    return;
  }
  auto operation = std::make_shared<FileOperation>(FileData(_path, std::move(_callback)), &FileOperations::Read);
  Run(operation, [](const FileData& data) {
    if (!data.read_callback) return;
    // On failure the contents can hold an error message, which must not reach the caller as file
    // text.
    const std::string text = data.code == FileTaskCode::Success ? data.contents : std::string();
    CallGuarded("ReadFileAsync", [&] { data.read_callback(data.code, text); });
  });
}

void FileWrapper::WriteFileAsync(const std::string& _path, const std::string& _contents, OnFileSavedCallback _callback) {
  if (_path.empty()) {
    if (_callback) CallGuarded("WriteFileAsync", [&] { _callback(FileTaskCode::FileNotFound); });
    return;
  }
  auto operation =
      std::make_shared<FileOperation>(FileData(_path, _contents, std::move(_callback)), &FileOperations::Write);
  Run(operation, [](const FileData& data) {
    if (data.write_callback) CallGuarded("WriteFileAsync", [&] { data.write_callback(data.code); });
  });
}

void FileWrapper::AppendFileAsync(const std::string& _path, const std::string& _contents, OnFileSavedCallback _callback) {
  if (_path.empty()) {
    if (_callback) CallGuarded("AppendFileAsync", [&] { _callback(FileTaskCode::FileNotFound); });
    return;
  }
  auto operation =
      std::make_shared<FileOperation>(FileData(_path, _contents, std::move(_callback)), &FileOperations::Append);
  Run(operation, [](const FileData& data) {
    if (data.write_callback) CallGuarded("AppendFileAsync", [&] { data.write_callback(data.code); });
  });
}

void FileWrapper::SerializeText(const std::string& _path, std::string _text, OnFileSavedCallback _callback) {
  // Serialize passes empty text when the conversion failed, so the existing file is left
  // untouched.
  if (_text.empty()) {
    if (_callback) CallGuarded("Serialize", [&] { _callback(FileTaskCode::Error); });
    return;
  }
  WriteFileAsync(_path, _text, std::move(_callback));
}

void FileWrapper::RunOnWorker(std::function<void()> work, std::function<void()> on_main) {
  FileWrapper* live = Live();
  if (!live) {
    work();
    on_main();
    return;
  }
  auto task = engine::RunTask(FileOperationQueue::Workers(), [work = std::move(work)] { work(); });
  live->StartRoutine(PollUntil([task] { return task.IsDone(); }, std::move(on_main)));
}

void FileWrapper::ResetForTests() {
  // Waits for the workers only; callbacks not yet delivered are not called here.
  FileOperationQueue::WaitIdle();
  instance.reset();
}

ENGINE_ON_STARTUP_RESET(&FileWrapper::ResetForTests);

}  // namespace Kestrova
