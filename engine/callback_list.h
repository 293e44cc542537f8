#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners of one event. Add returns an id for Remove; listeners added while the event is raised
// hear the next raise only, listeners removed while it is raised are skipped.
template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  int Add(Callback callback) {
    entries_.push_back({++lastId_, std::move(callback)});
    return lastId_;
  }
  int operator+=(Callback callback) { return Add(std::move(callback)); }
  void Remove(int id) {
    for (auto& e : entries_)
      if (e.id == id) e.callback = nullptr;
  }
  void Clear() {
    for (auto& e : entries_) e.callback = nullptr;
  }
  bool empty() const {
    for (const auto& e : entries_)
      if (e.callback) return false;
    return true;
  }

  void Raise(Args... args) {
    const int last = lastId_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].id > last) break;
      if (!entries_[i].callback) continue;
      Callback copy = entries_[i].callback;
      copy(args...);
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.callback; });
  }

 private:
  struct Entry {
    int id;
    Callback callback;
  };
  std::vector<Entry> entries_;
  int lastId_ = 0;
};

}  // namespace engine
