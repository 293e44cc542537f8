#pragma once

#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"
#include "framework/template.h"

namespace Vantor {

class Template47Draggable;

// The spawn-and-drag game: every `spawnTime` seconds, and after every release, a copy of one of the
// models appears where the model stands; the models are drawn without repeats until each was used
// once. The child drags each copy onto the spot that shows its picture before it fades away. When the
// game time has run out the scene ends.
class Template47 : public Template {
  ENGINE_CLASS(Template47, Template)

 public:
  // Where the timer waits out of view when the scene does not show it.
  static constexpr float HIDDEN_TIMER_Y = 25;

  float gameTime = 0;
  float spawnTime = 0;
  float disappearTime = 0;
  bool showTimer = false;
  std::vector<engine::Handle<Template47Draggable>> draggables;

  // Run time.
  std::vector<engine::Handle<Template47Draggable>> currentlyComming;  // models not yet used this cycle
  float currentTime = 0;                                              // seconds to the next spawn

  static void Describe(engine::ComponentBuilder<Template47>& d);

  // A copy of a model not yet used in this cycle; nothing without models.
  void Spawn();
  // Spawn, and the spawn clock starts over.
  void SpawnDraggable();
  engine::Routine SpawningDraggable();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
