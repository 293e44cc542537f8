#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Kestrova {

// The cache files of the remote configuration in the persistent data folder. They hold client
// keys, so each is written through the durable writer (engine::DurableFile): owner-only, replaced
// whole, never through a link; a folder or a link found at the name is moved aside first. Writes run on one worker
// thread of their own, in the order they were asked for. Any thread.
class AppConfigCache {
 public:
  // Queues the replacement of `file` with `text`; a failure is reported to `on_error` (on the
  // worker thread) and leaves the old file as it was.
  static void WriteAsync(std::filesystem::path file, std::string text,
                         std::function<void(const std::string& message)> on_error = {});
  // The whole file; none when it does not exist, cannot be read, is no regular file (a link is not
  // followed) or is longer than `limit` bytes.
  static std::optional<std::string> Read(const std::filesystem::path& file,
                                         std::size_t limit = static_cast<std::size_t>(-1));
  // Blocks until every queued write has ended.
  static void WaitIdle();

  // Writes at once on the calling thread; throws std::runtime_error on failure.
  static void WritePrivately(const std::filesystem::path& file, const std::string& text);
};

}  // namespace Kestrova
