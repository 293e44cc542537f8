#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine.h"

namespace engine {

class Engine;
class Component;

// Runs the frame-resumed routines of every component.
class RoutineRunner {
 public:
  explicit RoutineRunner(Engine& engine) : engine_(engine) {}
  ~RoutineRunner();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopAll(const Component& owner);
  // Resumes every routine whose wait is over (end-of-frame waits only when `endOfFrame`).
  void Tick(bool endOfFrame);
  std::size_t runningCount() const;
  void Clear();

 private:
  std::shared_ptr<RoutineState> Launch(const std::weak_ptr<Component>& owner, Routine::Handle coroutine);
  // Runs a routine until its next wait; false when it ended.
  bool Resume(RoutineState& state);
  bool Ready(RoutineState& state, bool endOfFrame) const;

  Engine& engine_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
