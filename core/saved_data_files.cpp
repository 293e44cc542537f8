#include "core/saved_data_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/utf8_text.h"
#include "engine/engine_startup.h"

namespace Kestrova {

namespace fs = std::filesystem;

namespace {

std::function<void(SavedDataFiles::WriteStep)> step_hook;

void Step(SavedDataFiles::WriteStep step) {
  if (step_hook) step_hook(step);
}

// Writes the whole text and flushes it to the disk; throws std::system_error on failure.
void WriteDurably(const fs::path& path, std::string_view text, bool announce_partial) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
  std::size_t done = 0;
  bool announced = !announce_partial;
  while (done < text.size()) {
    std::size_t chunk = text.size() - done;
    if (!announced) chunk = std::max<std::size_t>(1, chunk / 2);
    const ssize_t n = ::write(fd, text.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      throw std::system_error(error, std::generic_category(), "cannot write " + path.string());
    }
    done += static_cast<std::size_t>(n);
    if (!announced) {
      announced = true;
      Step(SavedDataFiles::WriteStep::TempHalfWritten);
    }
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot flush " + path.string());
}

std::optional<std::string> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace

std::string SavedDataFiles::GenerateJSON(const Dictionary& pairs) {
  std::string out;
  std::size_t estimate = 32;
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
  try {
    WriteDurably(temp, data, static_cast<bool>(step_hook));
    Step(WriteStep::TempWritten);
    if (!IsJsonFileValid(temp, reporter)) return {WriteOutcome::Invalid, "the written file did not validate"};
    if (fs::exists(main)) {
      // The main file stays in place until the new one replaces it in one step.
      fs::copy_file(main, backup, fs::copy_options::overwrite_existing);
      Step(WriteStep::BackupWritten);
      fs::rename(temp, main);
    } else {
      fs::copy_file(temp, main, fs::copy_options::overwrite_existing);
    }
    Step(WriteStep::MainWritten);
  } catch (const std::exception& error) {
    return {WriteOutcome::FileError, error.what()};
  }
  return {};
}

bool SavedDataFiles::IsJsonFileValid(const fs::path& path, const Reporter& reporter) {
  const auto text = ReadWhole(path);
  if (!text) {
    const std::string message = "SavedData::IsJsonFileValid: saved data doesn't exists";
    reporter.send_error(message);
    reporter.log(message);
    return false;
  }
  SavedDataParserPairs parsed;
  std::string error;
  if (!SavedDataParserPairs::Parse(*text, parsed, error)) {
    const std::string message = "SavedData::IsJsonFileValid: " + error;
    reporter.send_error(message);
    reporter.log(message);
    return false;
  }
  return true;
}

std::optional<SavedDataParserPairs> SavedDataFiles::ReadSavedData(const fs::path& path, const Reporter& reporter) {
  if (!fs::exists(path)) return std::nullopt;
  const auto text = ReadWhole(path);
  SavedDataParserPairs parsed;
  std::string error = "the file could not be opened";
  if (text && SavedDataParserPairs::Parse(*text, parsed, error)) return parsed;
  const std::string message = "SavedData::GetSavedData: Failed To read " + path.string() + " " + error;
  reporter.send_error(message);
  reporter.log(message);
  return std::nullopt;
}

SavedDataParserPairs SavedDataFiles::GetSavedData(const fs::path& folder, const Reporter& reporter) {
  for (const char* name : {SAVED_DATA_FILE, SAVED_DATA_FILE_TEMP, SAVED_DATA_FILE_BACKUP}) {
    if (auto read = ReadSavedData(folder / name, reporter)) return *read;
  }
  return {};
}

void SavedDataFiles::SetStepHookForTests(std::function<void(WriteStep)> hook) { step_hook = std::move(hook); }

ENGINE_ON_STARTUP_RESET([] { SavedDataFiles::SetStepHookForTests({}); });

}  // namespace Kestrova
