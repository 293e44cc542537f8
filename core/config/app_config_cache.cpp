/*
 * Stores and loads configuration text files. WriteAsync hands each write to a single shared
 * worker, which clears the target name and then calls WritePrivately; failures travel as
 * exceptions up to the worker task and end in the caller's callback. Read and WritePrivately run
 * on the calling thread and do not pass through that queue, so call WaitIdle first when they must
 * see or follow earlier queued writes.
 */
#include "core/config/app_config_cache.h"

#include <stdexcept>

#include "engine/durable_file.h"
#include "engine/worker_pool.h"

namespace Kestrova {

namespace {

// Created on first use and shared by every cache file. The pool size of 1 is what keeps writes in
// order: with two threads, an older text could replace a newer one.
engine::WorkerPool& Writer() {
  static engine::WorkerPool pool(1);
  return pool;
}

}  // namespace

void AppConfigCache::WritePrivately(const std::filesystem::path& file, const std::string& text) {
  // The folder must exist before the file can be written into it, so a first run with no data
  // folder still works.
  if (auto created = engine::DurableFile::CreateFolders(file.parent_path()); !created) {
    throw std::runtime_error(created.message);
  }
  if (auto written = engine::DurableFile::Write(file, text); !written) throw std::runtime_error(written.message);
}

void AppConfigCache::WriteAsync(std::filesystem::path file, std::string text,
                                std::function<void(const std::string& message)> on_error) {
  // The task outlives this call, so it owns its path, text and callback by move instead of
  // referring to the caller's.
  Writer().Submit([file = std::move(file), text = std::move(text), on_error = std::move(on_error)] {
    try {
      // A folder or a link in the cache's place is reported once: it is gone after this.
      if (const auto aside = engine::DurableFile::MoveAsideIfNotAFile(file); aside && on_error) on_error(*aside);
      WritePrivately(file, text);
    } catch (const std::exception& e) {
      // The callback can run twice for one write: once for an item moved aside, and again here if
      // the write then fails.
      if (on_error) on_error(e.what());
    }
  });
}

std::optional<std::string> AppConfigCache::Read(const std::filesystem::path& file, std::size_t limit) {
  std::string text;
  // Every kind of failed read gives the same empty result, so a caller cannot tell a missing file
  // from one over the limit.
  if (!engine::DurableFile::Read(file, text, limit)) return std::nullopt;
  return text;
}

void AppConfigCache::WaitIdle() { Writer().WaitIdle(); }

}  // namespace Kestrova
