#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_event.h"

namespace engine {

// One state of an animator: a length, whether it repeats, its speed, the state it moves to when it
// ends (none: it stays at its end) and its events.
struct AnimatorState {
  std::string name;
  float length = 1;
  bool loop = false;
  float speed = 1;
  std::string next;
  std::vector<AnimationEvent> events;
};

// The states of an animator, read from a resource "<name>.controller.json":
//   {"defaultState": "idle",
//    "states": [{"name": "idle", "length": 1.0, "loop": true, "speed": 1, "next": "",
//                "events": [{"time": 0.5, "function": "OnBlink", "string": "left"}]}]}
// Without "defaultState" the first state is the default.
class AnimatorController {
 public:
  using IsAsset = void;

  std::string name;
  std::string defaultState;
  std::vector<AnimatorState> states;

  const AnimatorState* FindState(const std::string& stateName) const;

  // Throws std::runtime_error on malformed data.
  static std::shared_ptr<AnimatorController> FromJson(const std::string& name, const nlohmann::json& data);
  static std::shared_ptr<AnimatorController> LoadFromFile(const std::filesystem::path& file);
};

}  // namespace engine
