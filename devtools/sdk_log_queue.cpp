/*
 * A mutex-guarded deque that takes new lines at the front and gives up old ones at the back. Each
 * method holds the lock for its whole body, so a drain or snapshot sees one consistent state.
 */
#include "devtools/sdk_log_queue.h"

namespace Kestrova::Utils::Debug::Console {

void SDKLogQueue::Insert(SDKLog log) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Capacity is at least 1, so a full queue has a line to remove.
  if (lines_.size() >= capacity_) {
    lines_.pop_back();
    ++dropped_;
  }
  lines_.push_front(std::move(log));
}

std::optional<SDKLog> SDKLogQueue::TakeOldest() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (lines_.empty()) return std::nullopt;
  SDKLog oldest = std::move(lines_.back());
  lines_.pop_back();
  return oldest;
}

std::vector<SDKLog> SDKLogQueue::DrainOldestFirst() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<SDKLog> out(std::make_move_iterator(lines_.rbegin()), std::make_move_iterator(lines_.rend()));
  // Moving the lines out leaves empty shells behind, which must be cleared. The dropped count is
  // kept.
  lines_.clear();
  return out;
}

std::vector<SDKLog> SDKLogQueue::Snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

std::size_t SDKLogQueue::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_.size();
}

std::size_t SDKLogQueue::dropped() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return dropped_;
}

void SDKLogQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
  dropped_ = 0;
}

}  // namespace Kestrova::Utils::Debug::Console
