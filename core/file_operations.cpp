/*
 * Worker bodies that turn the outcome of the durable file calls into a FileTaskCode. Exceptions
 * are caught in each body, so the caller learns of a failure only from the code and, for a read,
 * from the contents.
 */
#include "core/file_operations.h"

#include <cerrno>
#include <filesystem>

#include "engine/durable_file.h"

#include "engine/engine_startup.h"

namespace Kestrova {

void FileOperations::SetMidWriteHookForTests(std::function<void(const std::string& temp_path)> hook) {
  // An empty hook is passed on as empty; wrapped in the lambda it would look set and throw
  // std::bad_function_call when called.
  if (!hook) {
    engine::DurableFile::SetMidWriteHookForTests({});
    return;
  }
  engine::DurableFile::SetMidWriteHookForTests(
      [hook = std::move(hook)](const std::filesystem::path& temp) { hook(temp.string()); });
}

ENGINE_ON_STARTUP_RESET([] { FileOperations::SetMidWriteHookForTests({}); });

void FileOperations::Read(FileData& data) {
  try {
    std::string text;
    const auto read = engine::DurableFile::Read(data.path, text);
    // ENOTDIR means a parent in the path is not a folder, so it too counts as a missing file.
    if (read.error == ENOENT || read.error == ENOTDIR) {
      data.contents = "File not found";
      data.code = FileTaskCode::FileNotFound;
      return;
    }
    if (!read) {
      data.contents = read.message;
      data.code = FileTaskCode::Error;
      return;
    }
    data.contents = std::move(text);
    data.code = FileTaskCode::Success;
  } catch (const std::exception& e) {
    data.contents = e.what();
    data.code = FileTaskCode::Error;
  }
}

void FileOperations::Write(FileData& data) {
  try {
    data.code = engine::DurableFile::Write(data.path, data.contents) ? FileTaskCode::Success : FileTaskCode::Error;
  } catch (...) {
    data.code = FileTaskCode::Error;
  }
}

void FileOperations::Append(FileData& data) {
  try {
    data.code = engine::DurableFile::Append(data.path, data.contents) ? FileTaskCode::Success : FileTaskCode::Error;
  } catch (...) {
    data.code = FileTaskCode::Error;
  }
}

}  // namespace Kestrova
