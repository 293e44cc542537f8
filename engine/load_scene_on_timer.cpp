/*
 * Adds up frame time and, once the delay is reached, asks the scene manager for one asynchronous
 * load, by name or else by build index.
 */
#include "engine/load_scene_on_timer.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LoadSceneOnTimer);

void LoadSceneOnTimer::Describe(ComponentBuilder<LoadSceneOnTimer>& d) {
  d.Field("sceneName", &LoadSceneOnTimer::sceneName)
      .Field("buildIndex", &LoadSceneOnTimer::buildIndex)
      .Field("delay", &LoadSceneOnTimer::delay)
      .Field("additive", &LoadSceneOnTimer::additive);
}

void LoadSceneOnTimer::OnFrame() {
  if (done_) return;
  elapsed_ += Engine::Current().time().deltaTime;
  if (elapsed_ < delay) return;
  // Set once and never cleared, so later frames do not request the scene again. With a delay of 0
  // the first frame already loads.
  done_ = true;
  const auto mode = additive ? LoadSceneMode::Additive : LoadSceneMode::Single;
  auto& scenes = Engine::Current().scenes();
  if (!sceneName.empty()) scenes.LoadSceneAsync(sceneName, mode);
  else scenes.LoadSceneAsync(buildIndex, mode);
}

}  // namespace engine
