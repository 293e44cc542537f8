#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace Kestrova::Utils::Debug::Console {

// Log lines waiting for the console, newest first. Bounded: beyond its capacity the oldest lines are
// dropped (and counted). Adding and taking are constant time and safe from any thread.
template <class Line>
class BoundedLogQueue {
 public:
  explicit BoundedLogQueue(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

  // Inserts at the front (index 0); drops the oldest line when full.
  void Insert(Line line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (lines_.size() >= capacity_) {
      lines_.pop_back();
      ++dropped_;
    }
    lines_.push_front(std::move(line));
  }
  // Removes and returns the oldest line (the last index); none when empty.
  std::optional<Line> TakeOldest() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (lines_.empty()) return std::nullopt;
    Line oldest = std::move(lines_.back());
    lines_.pop_back();
    return oldest;
  }
  // Removes every line, oldest first (as the console shows them).
  std::vector<Line> DrainOldestFirst() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Line> out(std::make_move_iterator(lines_.rbegin()), std::make_move_iterator(lines_.rend()));
    lines_.clear();
    return out;
  }
  // A copy of the lines, newest first.
  std::vector<Line> Snapshot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {lines_.begin(), lines_.end()};
  }
  std::size_t size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.size();
  }
  std::size_t capacity() const { return capacity_; }
  // Lines dropped for lack of room since the last Clear or TakeDropped.
  std::size_t dropped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
  }
  // The dropped count; counting starts again from 0.
  std::size_t TakeDropped() {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t n = dropped_;
    dropped_ = 0;
    return n;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
    dropped_ = 0;
  }

 private:
  mutable std::mutex mutex_;
  std::deque<Line> lines_;  // front: newest
  std::size_t capacity_;
  std::size_t dropped_ = 0;
};

}  // namespace Kestrova::Utils::Debug::Console
