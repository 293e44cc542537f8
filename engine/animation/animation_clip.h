#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_event.h"

namespace engine {

// A clip of the simple (clip-by-name) animation: a length, whether it repeats, and events. Read from a
// resource "<name>.anim.json": {"length": 1.5, "loop": false, "events": [{"time": 1.0, "function": "OnHit"}]}.
class AnimationClip {
 public:
  using IsAsset = void;

  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimationEvent> events;

  static std::shared_ptr<AnimationClip> Create(const std::string& name, float length, bool loop = false,
                                               std::vector<AnimationEvent> events = {});
  static std::shared_ptr<AnimationClip> FromJson(const std::string& name, const nlohmann::json& data);
  static std::shared_ptr<AnimationClip> LoadFromFile(const std::filesystem::path& file);
};

}  // namespace engine
