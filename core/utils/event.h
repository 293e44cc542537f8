#pragma once

#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace Kestrova::Utils {

// A static service's event: listeners added and removed by id, called in the order they were
// added. A listener that throws is reported to the engine log; the others still run.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  explicit Event(std::string name = "Event") : name_(std::move(name)) {}

  int Add(Listener listener) {
    const int id = next_id_++;
    listeners_.emplace(id, std::move(listener));
    return id;
  }
  void Remove(int id) { listeners_.erase(id); }
  void Clear() { listeners_.clear(); }
  std::size_t size() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    std::vector<Listener> current;
    current.reserve(listeners_.size());
    for (const auto& [id, listener] : listeners_) current.push_back(listener);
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
  std::map<int, Listener> listeners_;
  int next_id_ = 1;
};

}  // namespace Kestrova::Utils
