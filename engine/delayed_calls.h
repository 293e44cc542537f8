#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"

namespace engine {

class Engine;
class Component;

// Calls of a component's named method after a delay, once or repeating; cancelled with the component.
class DelayedCalls {
 public:
  explicit DelayedCalls(Engine& engine) : engine_(engine) {}

  void Add(Component& owner, const std::string& method, float delay, float repeat);
  void Cancel(const Component& owner);
  void Cancel(const Component& owner, const std::string& method);
  bool IsPending(const Component& owner, const std::string& method) const;
  // Runs the calls that are due at the current scaled time.
  void Tick();
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    Handle<Component> owner;
    std::string method;
    double due = 0;
    float repeat = -1;  // < 0: once
    bool cancelled = false;
  };
  Engine& engine_;
  std::vector<Call> calls_;
};

}  // namespace engine
