#pragma once

#include <functional>
#include <string>

#include "core/file_task_code.h"

namespace Kestrova {

// One file operation: the path exactly as the caller spelled it, the text to write (or, after a
// read, the text read) and the result the worker sets.
struct FileData {
  using OnFileSavedCallback = std::function<void(FileTaskCode _code)>;
  using OnFileReadCallback = std::function<void(FileTaskCode _code, const std::string& _text)>;

  FileData(std::string _path, std::string _contents, OnFileSavedCallback _on_saved_callback)
      : path(std::move(_path)), contents(std::move(_contents)), write_callback(std::move(_on_saved_callback)) {}
  FileData(std::string _path, OnFileReadCallback _on_read_callback)
      : path(std::move(_path)), read_callback(std::move(_on_read_callback)) {}

  std::string path;
  std::string contents;
  FileTaskCode code = FileTaskCode::NotCompleted;
  OnFileSavedCallback write_callback;
  OnFileReadCallback read_callback;
};

}  // namespace Kestrova
