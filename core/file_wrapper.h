#pragma once

#include <functional>
#include <vector>
#include <memory>
#include <optional>
#include <string>

#include "core/file_data.h"
#include "core/file_task_code.h"
#include "core/json_records.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace Kestrova {

struct FileOperation;

// Reads, writes and appends whole text files on worker threads and reports to a callback on the
// main thread. Per path the operations run one after another in request order; different paths run
// side by side. The operations are static (main thread); the live component only polls their
// completion once per frame, and is created on first use when the scene data has none. A later copy
// removes its object at once; the live one survives scene loads.
class FileWrapper : public engine::Component {
  ENGINE_CLASS(FileWrapper, engine::Component)

 public:
  using OnFileSavedCallback = FileData::OnFileSavedCallback;
  using OnFileReadCallback = FileData::OnFileReadCallback;

  static engine::Handle<FileWrapper> instance;

  // The callback gets the code and, on Success, the text (otherwise the empty text).
  static void ReadFileAsync(const std::string& _path, OnFileReadCallback _callback);
  // Replaces the file with `_contents`, atomically; the callback is optional.
  static void WriteFileAsync(const std::string& _path, const std::string& _contents, OnFileSavedCallback _callback);
  // Appends `_contents`, creating the file when missing; the callback is optional.
  static void AppendFileAsync(const std::string& _path, const std::string& _contents, OnFileSavedCallback _callback);

  // Writes `_obj` as JSON. The text is made here, on the calling thread, so the object is never read
  // while the game changes it; only the write runs on a worker. A value without a JSON form: Error.
  template <class T>
  static void Serialize(const std::string& _path, const T& _obj, OnFileSavedCallback _callback) {
    std::string text;
    try {
      text = JsonRecords::ToText(_obj);
    } catch (...) {
      text.clear();
    }
    SerializeText(_path, std::move(text), std::move(_callback));
  }

  // Reads `_path` and parses it (on a worker) as a T; the callback gets none on any failure.
  template <class T>
  static void Deserialize(const std::string& _path, std::function<void(std::optional<T>)> _callback) {
    ReadFileAsync(_path, [_callback](FileTaskCode code, const std::string& text) {
      if (code != FileTaskCode::Success) {
        CallGuarded("Deserialize", [&] { _callback(std::nullopt); });
        return;
      }
      auto parsed = std::make_shared<std::optional<T>>();
      RunOnWorker([parsed, text] { *parsed = JsonRecords::FromText<T>(text); },
                  [parsed, _callback] { CallGuarded("Deserialize", [&] { _callback(std::move(*parsed)); }); });
    });
  }

  // Waits for every queued operation and forgets the live copy (tests).
  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnRemoved() override;
  // Delivers finished operations, each path's in the order they were asked for.
  void OnFrame() override;

 private:
  struct Delivery {
    std::shared_ptr<FileOperation> operation;
    std::function<void(const FileData&)> deliver;
  };
  std::vector<Delivery> deliveries_;

  static void Run(std::shared_ptr<FileOperation> operation, std::function<void(const FileData&)> deliver);
  static void SerializeText(const std::string& _path, std::string _text, OnFileSavedCallback _callback);
  // Runs `work` on a worker, then `on_main` on the main thread once the live copy sees it done.
  static void RunOnWorker(std::function<void()> work, std::function<void()> on_main);
  // Calls a caller's callback; what it throws is logged, never passed on.
  static void CallGuarded(const char* operation, const std::function<void()>& call);
  static FileWrapper* Live();
};

}  // namespace Kestrova
