#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file replacement for every file the game keeps (saved data, stored settings, caches,
// records, copied images), so that a crash, a full disk or a hostile folder never leaves a torn or
// foreign file behind:
//  - the bytes go to a temporary file in the target's own folder, created exclusively and without
//    following links, readable and writable by the owner only;
//  - the temporary file is flushed to the disk and renamed over the target in one step, and the
//    folder is flushed too, so the rename itself survives a power cut;
//  - on any failure the temporary file is removed and the old target stays as it was.
// Temporary files are named ".<file name>.<process id>.<counter>.tmp"; those of writers that died
// are removed by RemoveStaleTemporaries, which the engine runs at start over its folders.
// Messages name the file, never its whole path. Any thread.
class DurableFile {
 public:
  static constexpr mode_t kFileMode = 0600;
  static constexpr mode_t kFolderMode = 0700;
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  // The outcome of one operation: `error` is the errno of the failed step (0 when it succeeded).
  struct Status {
    int error = 0;
    std::string message;  // "cannot write saved_data.json: No space left on device"
    explicit operator bool() const { return error == 0; }
  };

  // Replaces `path` with `bytes`. The folder must exist (see CreateFolders).
  static Status Write(const std::filesystem::path& path, std::string_view bytes);
  // Replaces `to` with the bytes of the regular file `from` (as Read, then Write).
  static Status Copy(const std::filesystem::path& from, const std::filesystem::path& to);
  // Reads a regular file whole without following a link at its name: a link, a folder or a device
  // fails (ELOOP, EISDIR, ENODEV), as does a file longer than `limit` bytes (EFBIG).
  static Status Read(const std::filesystem::path& path, std::string& out, std::size_t limit = kNoLimit);
  // Appends to a regular file, creating it owner-only when missing; a link at the name fails.
  static Status Append(const std::filesystem::path& path, std::string_view bytes);

  // Creates the folder and its missing parents, each new one owner-only. Existing folders stay as
  // they are.
  static Status CreateFolders(const std::filesystem::path& folder);

  // True for names of this class's temporary files (and of the pid-numbered ones of earlier builds).
  static bool IsTemporaryName(const std::string& fileName);
  // Removes, below `folder` (links are not followed), the temporary files whose writer no longer
  // runs. Returns how many were removed.
  static std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder);

  // A kept file's name that holds something other than a regular file (a folder, a link, a
  // device) can neither be read nor replaced safely: it is renamed to "<name>.damaged" (or
  // "<name>.damaged.N" when that is taken). Returns what was found there and what became of it,
  // or none when the name is free or holds a regular file.
  static std::optional<std::string> MoveAsideIfNotAFile(const std::filesystem::path& path);

  // Called by Write once half of the bytes are in the temporary file (tests: a failure, a crash
  // or a signal in the middle of a write). An exception thrown by it fails the write. Empty:
  // nothing.
  static void SetMidWriteHookForTests(std::function<void(const std::filesystem::path& temp)> hook);
};

}  // namespace engine
