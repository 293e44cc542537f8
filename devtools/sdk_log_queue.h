#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "devtools/sdk_log.h"

namespace Kestrova::Utils::Debug::Console {

// The SDK log lines not yet shown by the console, newest first. Bounded: beyond its capacity the
// oldest lines are dropped. Adding and taking are constant time and safe from any thread.
class SDKLogQueue {
 public:
  static constexpr std::size_t kDefaultCapacity = 1000;

  explicit SDKLogQueue(std::size_t capacity = kDefaultCapacity) : capacity_(capacity == 0 ? 1 : capacity) {}

  // Inserts at the front (index 0); drops the oldest line when full.
  void Insert(SDKLog log);
  // Removes and returns the oldest line (the last index); none when empty.
  std::optional<SDKLog> TakeOldest();
  // Removes every line, oldest first (as the console shows them).
  std::vector<SDKLog> DrainOldestFirst();
  // A copy of the lines, newest first.
  std::vector<SDKLog> Snapshot() const;
  std::size_t size() const;
  std::size_t capacity() const { return capacity_; }
  // Lines dropped for lack of room since the last Clear.
  std::size_t dropped() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<SDKLog> lines_;  // front: newest
  std::size_t capacity_;
  std::size_t dropped_ = 0;
};

}  // namespace Kestrova::Utils::Debug::Console
