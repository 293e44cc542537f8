/*
 * Ends the erase scene once its layers are done. The first frame stores handles to the layers, and
 * OnFrame polls them through CheckProgress while play is enabled.
 */
#include "templates/play/template23.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "framework/tool.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template23);

void Template23::OnFirstFrame() {
  Template::OnFirstFrame();
  layers.clear();
  for (auto* layer : engine::Engine::Current().FindComponentsOfType<EraseLayer>())
    layers.push_back(layer->HandleAs<EraseLayer>());
}

void Template23::OnFrame() {
  Template::OnFrame();
  if (state == STAT_ENABLED) CheckProgress();
}

void Template23::CheckProgress() {
  // CheckProgress is public and can be called outside OnFrame's state test, so it guards against a
  // second end itself.
  if (state == STAT_TIMEOUT || state == STAT_COMPLETED) return;
  // A layer removed from the scene can no longer be rubbed out and holds nothing up.
  const bool allDone =
      std::all_of(layers.begin(), layers.end(), [](const engine::Handle<EraseLayer>& l) { return !l || l->isDone; });
  // An empty list counts as done, so a scene without layers ends on its first enabled frame.
  if (!allDone) return;
  for (auto* tool : engine::Engine::Current().FindComponentsOfType<Tool>()) tool->DisableTool();
  PlayEndAnimationsAndSounds();
}

}  // namespace Vantor
