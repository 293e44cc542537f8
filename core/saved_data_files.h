#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/saved_data_parser_pairs.h"

namespace Kestrova {

// The file side of the saved data: the file text with its padding, the rotation of the main,
// temporary and backup files, and the read order. Nothing here touches the store's memory, so the
// writes run on the save worker.
class SavedDataFiles {
 public:
  using Dictionary = std::unordered_map<std::string, std::string>;

  static constexpr const char* SAVED_DATA_FILE = "saved_data.json";
  static constexpr const char* SAVED_DATA_FILE_TEMP = "saved_data_temp.json";
  static constexpr const char* SAVED_DATA_FILE_BACKUP = "saved_data_backup.json";
  static constexpr std::size_t PADDED_LENGTH = 100000;
  // Error events and log lines of the files name the file, the kind of fault and its byte offset,
  // never the path or the saved text, and are cut to this length.
  static constexpr std::size_t MAX_MESSAGE_LENGTH = 200;

  // Where errors of reading and validation go: the store's error event and the engine log. Both
  // may be called from the save worker.
  struct Reporter {
    std::function<void(const std::string&)> send_error;
    std::function<void(const std::string&)> log;
  };

  enum class WriteOutcome { Written, Invalid, FileError };
  struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Written;
    std::string message;  // what failed
    int error = 0;        // the errno of a file error
  };

  // The steps of one write, for the crash tests: the hook runs after each.
  enum class WriteStep { TempHalfWritten, TempWritten, BackupHalfWritten, BackupWritten, MainWritten };

  // The file text without its padding: every key and value as a fully escaped JSON string.
  static std::string GenerateJSON(const Dictionary& pairs);
  // Pads with a line feed and spaces to PADDED_LENGTH UTF-16 units (nothing when already as long).
  static void AddPadding(std::string& data);

  // Pads `data` and writes it through the temporary file into the folder (Write of the rotation).
  // Every file is written whole through engine::DurableFile, the backup too.
  static WriteResult Write(std::string data, const std::filesystem::path& folder, const Reporter& reporter);

  static bool IsJsonFileValid(const std::filesystem::path& path, const Reporter& reporter);
  static std::optional<SavedDataParserPairs> ReadSavedData(const std::filesystem::path& path,
                                                           const Reporter& reporter);
  // Main, temporary, backup: the first that exists and parses wins; none gives an empty record.
  static SavedDataParserPairs GetSavedData(const std::filesystem::path& folder, const Reporter& reporter);

  // At start: a folder or a link in the place of one of the three files is moved aside as
  // "<name>.damaged" and reported once (it could neither be read nor replaced).
  static void Tidy(const std::filesystem::path& folder, const Reporter& reporter);

  static void SetStepHookForTests(std::function<void(WriteStep)> hook);
};

}  // namespace Kestrova
