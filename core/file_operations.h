#pragma once

#include <functional>
#include <string>

#include "core/file_data.h"

namespace Kestrova {

// The worker bodies of FileWrapper. Each sets `code` (and, for a read, `contents`) and never lets
// an error escape. Any thread.
class FileOperations {
 public:
  // Success with the whole text; FileNotFound (contents "File not found"); Error (the error's text).
  static void Read(FileData& data);
  // Replaces the file through the durable writer (engine::DurableFile): a failure or crash
  // part-way leaves the old file whole, and the new one is readable by the owner only.
  static void Write(FileData& data);
  // Appends the text, creating the file (owner-only) when missing. A link at the path fails.
  static void Append(FileData& data);

  // Called by Write once half of the text is in the temporary file (tests: a failure or a crash
  // in the middle of a write). Empty: nothing.
  static void SetMidWriteHookForTests(std::function<void(const std::string& temp_path)> hook);
};

}  // namespace Kestrova
