#pragma once

namespace Kestrova {

// The outcome of one file operation of FileWrapper.
enum class FileTaskCode {
  NotCompleted = 0,  // not finished yet (never passed to a callback)
  Success = 1,
  FileNotFound = 2,  // the path is empty, or the file to read does not exist
  Error = 3,         // the file system raised an error, or the JSON conversion failed
};

}  // namespace Kestrova
