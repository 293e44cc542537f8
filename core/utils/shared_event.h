#pragma once

#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace Kestrova::Utils {

// An event whose listeners may be added and removed from any thread, also while it is raised.
// Raising calls a snapshot of the listeners in the order they were added, outside the lock; a
// listener that throws is reported to the engine log and the others still run.
template <class... Args>
class SharedEvent {
 public:
  using Listener = std::function<void(Args...)>;

  explicit SharedEvent(std::string name = "Event") : name_(std::move(name)) {}

  int Add(Listener listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int id = next_id_++;
    listeners_.emplace(id, std::move(listener));
    return id;
  }
  // Unknown ids (0 included) are ignored.
  void Remove(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.erase(id);
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.clear();
  }
  std::size_t size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return listeners_.size();
  }

  void Invoke(Args... args) const {
    std::vector<Listener> current;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (const auto& [id, listener] : listeners_) current.push_back(listener);
    }
    for (const Listener& listener : current) {
      try {
        listener(args...);
      } catch (...) {
        if (engine::Engine::HasCurrent()) engine::Engine::Current().ReportException(name_, std::current_exception());
      }
    }
  }

 private:
  std::string name_;
  mutable std::mutex mutex_;
  std::map<int, Listener> listeners_;
  int next_id_ = 1;
};

}  // namespace Kestrova::Utils
