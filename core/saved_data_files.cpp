/*
 * Builds the saved-data text and moves it through three files so that a readable copy survives a
 * write that is cut short. Write pads the text, stores it in the temporary file, validates that
 * file by reading it back, and only then touches the backup and main files. GetSavedData reads the
 * same files in order of preference and falls back when one is absent or does not parse. File
 * access goes mostly through engine::DurableFile, and faults in reading or validation reach the
 * caller's Reporter. A process-wide hook lets tests observe the steps of a write.
 */
#include "core/saved_data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/utf8_text.h"
#include "engine/durable_file.h"
#include "engine/engine_startup.h"

namespace Kestrova {

namespace fs = std::filesystem;

namespace {

// Empty unless a test sets it, in which case Step calls it; an empty hook makes Step do nothing.
std::function<void(SavedDataFiles::WriteStep)> step_hook;

void Step(SavedDataFiles::WriteStep step) {
  if (step_hook) step_hook(step);
}

// The durable writer's mid-write hook, turned into the steps of the crash tests.
void InstallMidWriteSteps() {
  if (!step_hook) {
    engine::DurableFile::SetMidWriteHookForTests({});
    return;
  }
  engine::DurableFile::SetMidWriteHookForTests([](const fs::path& temp) {
    const std::string name = temp.filename().string();
    // Matches a dot, the target's name and another dot, so ".saved_data_temp.json.x" counts as the
    // temporary file. Writing the main file matches neither branch and reports no half-written
    // step.
    auto writes = [&](const char* file) { return name.rfind(std::string(".") + file + ".", 0) == 0; };
    if (writes(SavedDataFiles::SAVED_DATA_FILE_TEMP))
      Step(SavedDataFiles::WriteStep::TempHalfWritten);
    else if (writes(SavedDataFiles::SAVED_DATA_FILE_BACKUP))
      Step(SavedDataFiles::WriteStep::BackupHalfWritten);
  });
}

std::string Bounded(std::string message) {
  if (message.size() > SavedDataFiles::MAX_MESSAGE_LENGTH) {
    // Leaves room for the three dots: a 250-byte message keeps 197 bytes and ends at exactly 200.
    message.resize(SavedDataFiles::MAX_MESSAGE_LENGTH - 3);
    message += "...";
  }
  return message;
}

void Report(const SavedDataFiles::Reporter& reporter, const std::string& message) {
  const std::string bounded = Bounded(message);
  reporter.send_error(bounded);
  reporter.log(bounded);
}

}  // namespace

std::string SavedDataFiles::GenerateJSON(const Dictionary& pairs) {
  std::string out;
  std::size_t estimate = 32;
  // The fixed text around one pair takes at most 30 bytes, so 32 per pair covers it. Escapes can
  // exceed the estimate, and the string then simply grows.
  for (const auto& [key, value] : pairs) estimate += key.size() + value.size() + 32;
  out.reserve(estimate);
  out += "{\n\t\"pairs\":[";
  bool first = true;
  for (const auto& [key, value] : pairs) {
    out += first ? "\n\t\t{\n\t\t\t\"k\":\"" : ",\n\t\t{\n\t\t\t\"k\":\"";
    first = false;
    Utf8Text::AppendJsonEscaped(key, out);
    out += "\",\n\t\t\t\"v\":\"";
    Utf8Text::AppendJsonEscaped(value, out);
    out += "\"\n\t\t}";
  }
  out += "\n\t]\n}";
  return out;
}

// Length is counted in UTF-16 units, while each padding character is one byte and one unit. A text
// of 99,990 units gets a line feed and 9 spaces. The early return keeps the later subtraction from
// wrapping: at 99,999 units only the line feed is added. The padding follows the closing brace,
// where JSON allows white space.
void SavedDataFiles::AddPadding(std::string& data) {
  const std::size_t length = Utf8Text::Utf16Length(data);
  if (length >= PADDED_LENGTH) return;
  data.reserve(data.size() + (PADDED_LENGTH - length));
  data += '\n';
  data.append(PADDED_LENGTH - length - 1, ' ');
}

SavedDataFiles::WriteResult SavedDataFiles::Write(std::string data, const fs::path& folder, const Reporter& reporter) {
  AddPadding(data);
  const fs::path main = folder / SAVED_DATA_FILE;
  const fs::path temp = folder / SAVED_DATA_FILE_TEMP;
  const fs::path backup = folder / SAVED_DATA_FILE_BACKUP;
  auto failed = [](const engine::DurableFile::Status& status) {
    return WriteResult{WriteOutcome::FileError, status.message, status.error};
  };
  if (auto written = engine::DurableFile::Write(temp, data); !written) return failed(written);
  Step(WriteStep::TempWritten);
  // Validation reads the file back from disk, so a bad text stops here with the main and backup
  // files untouched.
  if (!IsJsonFileValid(temp, reporter)) return {WriteOutcome::Invalid, "the written file did not validate", 0};
  struct stat info {};
  // lstat does not follow links, so a link in the main file's place counts as existing even when
  // its target is gone.
  if (::lstat(main.c_str(), &info) == 0) {
    // The backup is written whole before the main file is replaced, and the main file stays in
    // place until the new one replaces it in one step.
    if (auto copied = engine::DurableFile::Copy(main, backup); !copied) return failed(copied);
    Step(WriteStep::BackupWritten);
    if (::rename(temp.c_str(), main.c_str()) != 0) {
      // errno is saved first because building the message may change it.
      const int error = errno;
      return WriteResult{WriteOutcome::FileError,
                         "cannot replace " + std::string(SAVED_DATA_FILE) + ": " + std::strerror(error), error};
    }
    // Syncing the folder makes the rename itself durable. It is best effort: the main file is
    // already replaced, so a failure here does not change the result. An empty folder path means
    // the current directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  } else {
    // With no main file there is nothing to back up. Copying instead of renaming keeps the
    // temporary file as a second readable copy.
    if (auto copied = engine::DurableFile::Copy(temp, main); !copied) return failed(copied);
  }
  Step(WriteStep::MainWritten);
  return {};
}

namespace {

// The text of a saved-data file; none (and the reason in `error`) when it cannot be read.
std::optional<std::string> ReadText(const fs::path& path, std::string& error, int& code) {
  std::string text;
  const auto read = engine::DurableFile::Read(path, text);
  // Set before the success check, so callers can tell a missing file from other read errors.
  code = read.error;
  if (!read) {
    error = read.message;
    return std::nullopt;
  }
  return text;
}

}  // namespace

// Unlike ReadSavedData, this reports a missing file as an error, because Write calls it on a file
// it has just written.
bool SavedDataFiles::IsJsonFileValid(const fs::path& path, const Reporter& reporter) {
  std::string error;
  int code = 0;
  const auto text = ReadText(path, error, code);
  if (!text) {
    const bool missing = code == ENOENT || code == ENOTDIR;
    Report(reporter, missing ? std::string("SavedData::IsJsonFileValid: saved data doesn't exists")
                             : "SavedData::IsJsonFileValid: " + error);
    return false;
  }
  SavedDataParserPairs parsed;
  if (!SavedDataParserPairs::Parse(*text, parsed, error)) {
    Report(reporter, "SavedData::IsJsonFileValid: " + path.filename().string() + ": " + error);
    return false;
  }
  return true;
}

std::optional<SavedDataParserPairs> SavedDataFiles::ReadSavedData(const fs::path& path, const Reporter& reporter) {
  std::string error;
  int code = 0;
  const auto text = ReadText(path, error, code);
  // A missing file is normal, for example before the first save, so it gives no report.
  if (!text && (code == ENOENT || code == ENOTDIR)) return std::nullopt;
  SavedDataParserPairs parsed;
  // When the read failed, `error` still holds the read message; otherwise Parse fills it in.
  if (text && SavedDataParserPairs::Parse(*text, parsed, error)) return parsed;
  // The file's name, never its folder (which names the player's device) nor any of its text.
  Report(reporter, "SavedData::GetSavedData: Failed To read " + path.filename().string() + " " + error);
  return std::nullopt;
}

SavedDataParserPairs SavedDataFiles::GetSavedData(const fs::path& folder, const Reporter& reporter) {
  // The temporary file comes before the backup because it holds the text of a later write. A valid
  // file without pairs also ends the search.
  for (const char* name : {SAVED_DATA_FILE, SAVED_DATA_FILE_TEMP, SAVED_DATA_FILE_BACKUP}) {
    if (auto read = ReadSavedData(folder / name, reporter)) return *read;
  }
  return {};
}

void SavedDataFiles::Tidy(const fs::path& folder, const Reporter& reporter) {
  for (const char* name : {SAVED_DATA_FILE, SAVED_DATA_FILE_TEMP, SAVED_DATA_FILE_BACKUP}) {
    if (const auto aside = engine::DurableFile::MoveAsideIfNotAFile(folder / name))
      Report(reporter, "SavedData: " + *aside);
  }
}

void SavedDataFiles::SetStepHookForTests(std::function<void(WriteStep)> hook) {
  // The hook must be stored first, since InstallMidWriteSteps looks at it to decide between
  // installing and clearing the writer's hook.
  step_hook = std::move(hook);
  InstallMidWriteSteps();
}

ENGINE_ON_STARTUP_RESET([] { SavedDataFiles::SetStepHookForTests({}); });

}  // namespace Kestrova
