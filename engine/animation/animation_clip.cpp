/*
 * Builds animation clips from JSON and makes them loadable as resources. A loader for clip files
 * is registered at engine startup; loading one parses the file, checks the data in FromJson and
 * ends in Create, with the clip's name derived from the file path, not from the JSON.
 */
#include "engine/animation/animation_clip.h"
#include "engine/json_file.h"

#include <fstream>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/resources.h"

namespace engine {

std::shared_ptr<AnimationClip> AnimationClip::Create(const std::string& name, float length, bool loop,
                                                     std::vector<AnimationEvent> events) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  clip->events = std::move(events);
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const std::string& name, const nlohmann::json& data) {
  if (!data.is_object()) throw std::runtime_error("animation clip '" + name + "' is not an object");
  // Missing keys take defaults (length 1, no loop, no events), but nlohmann's value() still throws
  // when a key is present with an unconvertible type.
  return Create(name, data.value("length", 1.0f), data.value("loop", false),
                data.contains("events") ? AnimationEvent::ListFromJson(data["events"]) : std::vector<AnimationEvent>{});
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFromFile(const std::filesystem::path& file) {
  return FromJson(ResourceNameOf(file), ReadJsonFile(file));
}

ENGINE_ON_STARTUP([](Engine& engine) {
  engine.resources().RegisterLoader<AnimationClip>({".anim.json"}, &AnimationClip::LoadFromFile);
});

}  // namespace engine
