/*
 * Parses animator controllers from JSON, looks up their states by name and registers the file
 * loader at engine startup. FromJson fills the states first and then settles the default state,
 * because both the fallback and the check need the finished list.
 */
#include "engine/animation/animator_controller.h"
#include "engine/json_file.h"

#include <fstream>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/resources.h"

namespace engine {

// Returns the first match when names repeat. The pointer leads into `states`, so it is valid only
// while that vector is unchanged and the controller lives.
const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
  for (const auto& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& name, const nlohmann::json& data) {
  if (!data.is_object() || !data.contains("states") || !data["states"].is_array())
    throw std::runtime_error("animator controller '" + name + "' has no \"states\" list");
  auto controller = std::make_shared<AnimatorController>();
  controller->name = name;
  for (const auto& s : data["states"]) {
    AnimatorState state;
    // A state without a name fails the whole load, while the other keys have defaults.
    state.name = s.at("name").get<std::string>();
    state.length = s.value("length", 1.0f);
    state.loop = s.value("loop", false);
    state.speed = s.value("speed", 1.0f);
    state.next = s.value("next", std::string());
    if (s.contains("events")) state.events = AnimationEvent::ListFromJson(s["events"]);
    controller->states.push_back(std::move(state));
  }
  controller->defaultState = data.value("defaultState", controller->states.empty() ? std::string() : controller->states[0].name);
  // An explicitly empty default passes and leaves the controller without one. The `next` names are
  // not checked here; an unknown one shows up as the Animator's warning when the state ends.
  if (!controller->defaultState.empty() && !controller->FindState(controller->defaultState))
    throw std::runtime_error("animator controller '" + name + "': no default state '" + controller->defaultState + "'");
  return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFromFile(const std::filesystem::path& file) {
  return FromJson(ResourceNameOf(file), ReadJsonFile(file));
}

ENGINE_ON_STARTUP([](Engine& engine) {
  engine.resources().RegisterLoader<AnimatorController>({".controller.json"}, &AnimatorController::LoadFromFile);
});

}  // namespace engine
