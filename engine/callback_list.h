#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// The lock of a list only touched on one thread.
struct NoLock {
  void lock() {}
  void unlock() {}
};

// Listeners of one event, called in the order they were added. Add returns an id (from 1) for
// Remove; unknown ids are ignored. A raise calls the listeners present when it began: listeners
// added meanwhile hear the next raise only, listeners removed meanwhile (themselves or others) are
// skipped. Raise lets a listener's exception through; RaiseGuarded hands each one to a handler and
// goes on with the rest. With `std::mutex` as the lock, listeners may be added and removed from any
// thread, also while the list is raised; listeners are always called outside the lock.
template <class Lock, class... Args>
class BasicCallbackList {
 public:
  using Callback = std::function<void(Args...)>;
  using FailureHandler = std::function<void(std::exception_ptr)>;

  BasicCallbackList() = default;
  // A copy has the same listeners under the same ids, removed apart from the original's.
  BasicCallbackList(const BasicCallbackList& other) { CopyFrom(other); }
  BasicCallbackList& operator=(const BasicCallbackList& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }

  int Add(Callback callback) {
    auto entry = std::make_shared<Entry>(std::move(callback));
    std::lock_guard<Lock> guard(lock_);
    entry->id = ++lastId_;
    entries_.push_back(std::move(entry));
    return lastId_;
  }
  int operator+=(Callback callback) { return Add(std::move(callback)); }
  void Remove(int id) {
    std::lock_guard<Lock> guard(lock_);
    std::erase_if(entries_, [id](const std::shared_ptr<Entry>& e) {
      if (e->id != id) return false;
      e->live = false;
      return true;
    });
  }
  void Clear() {
    std::lock_guard<Lock> guard(lock_);
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }
  bool empty() const {
    std::lock_guard<Lock> guard(lock_);
    return entries_.empty();
  }
  std::size_t size() const {
    std::lock_guard<Lock> guard(lock_);
    return entries_.size();
  }

  void Raise(Args... args) const {
    for (const auto& e : Snapshot())
      if (e->live) e->callback(args...);
  }
  void RaiseGuarded(const FailureHandler& onFailure, Args... args) const {
    for (const auto& e : Snapshot()) {
      if (!e->live) continue;
      try {
        e->callback(args...);
      } catch (...) {
        if (onFailure) onFailure(std::current_exception());
      }
    }
  }

 private:
  struct Entry {
    explicit Entry(Callback c) : callback(std::move(c)) {}
    int id = 0;
    const Callback callback;
    std::atomic<bool> live{true};
  };

  std::vector<std::shared_ptr<Entry>> Snapshot() const {
    std::lock_guard<Lock> guard(lock_);
    return entries_;
  }
  void CopyFrom(const BasicCallbackList& other) {
    std::vector<std::shared_ptr<Entry>> copied;
    int lastId = 0;
    {
      std::lock_guard<Lock> guard(other.lock_);
      for (const auto& e : other.entries_) {
        copied.push_back(std::make_shared<Entry>(e->callback));
        copied.back()->id = e->id;
      }
      lastId = other.lastId_;
    }
    std::lock_guard<Lock> guard(lock_);
    for (auto& e : entries_) e->live = false;
    entries_ = std::move(copied);
    lastId_ = lastId;
  }

  mutable Lock lock_;
  std::vector<std::shared_ptr<Entry>> entries_;
  int lastId_ = 0;
};

template <class... Args>
using CallbackList = BasicCallbackList<NoLock, Args...>;

// A list listeners may join and leave from any thread.
template <class... Args>
using SharedCallbackList = BasicCallbackList<std::mutex, Args...>;

}  // namespace engine
