#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Kestrova {

// The cache files of the remote configuration in the persistent data folder. They hold client
// keys, so each is created readable and writable by the owner only, and replaced whole: a new text
// goes to a private temporary file that is renamed over the old one. Writes run on one worker
// thread of their own, in the order they were asked for. Any thread.
class AppConfigCache {
 public:
  // Queues the replacement of `file` with `text`; a failure is reported to `on_error` (on the
  // worker thread) and leaves the old file as it was.
  static void WriteAsync(std::filesystem::path file, std::string text,
                         std::function<void(const std::string& message)> on_error = {});
  // The whole file; none when it does not exist or cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& file);
  // Blocks until every queued write has ended.
  static void WaitIdle();

  // Writes at once on the calling thread; throws std::runtime_error on failure.
  static void WritePrivately(const std::filesystem::path& file, const std::string& text);
};

}  // namespace Kestrova
