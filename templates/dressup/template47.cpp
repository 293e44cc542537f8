/*
 * Runs a timed game in which copies of the scene's models keep appearing until gameTime runs out.
 * OnFirstFrame sets up the timer and starts the SpawningDraggable routine, which counts
 * currentTime down and calls Spawn. A released copy calls SpawnDraggable, which spawns at once and
 * restarts the same countdown, so the two paths share one clock. OnFrame counts gameTime down
 * separately and ends the scene.
 */
#include "templates/dressup/template47.h"

#include <cmath>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/math/quaternion.h"
#include "engine/object.h"
#include "engine/random_source.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "framework/bars_container.h"
#include "framework/game_manager.h"
#include "framework/timer.h"
#include "templates/dressup/template47_draggable.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template47);

void Template47::Describe(engine::ComponentBuilder<Template47>& d) {
  d.Field("gameTime", &Template47::gameTime)
      .Field("spawnTime", &Template47::spawnTime)
      .Field("disappearTime", &Template47::disappearTime)
      .Field("showTimer", &Template47::showTimer)
      .Field("draggables", &Template47::draggables);
}

void Template47::OnFirstFrame() {
  Template::OnFirstFrame();
  engine::Engine& e = engine::Engine::Current();
  Timer* sceneTimer = e.FindComponentOfType<Timer>();
  if (showTimer) {
    if (GameManager* manager = GameManager::instance.get()) manager->timerEnabled = true;
    // Laid out again, now with the timer beside the coin and level bars.
    if (auto* bars = e.FindComponentOfType<BarsContainer>()) bars->Init();
    // Rounded up, so a gameTime of 59.5 puts 60 seconds on the timer and it does not run out
    // before the game does.
    if (sceneTimer) sceneTimer->AddTime(std::ceil(gameTime));
  } else if (sceneTimer) {
    sceneTimer->transform().SetPosition(engine::Vector3(0, HIDDEN_TIMER_Y, 0));
  }
  currentlyComming = draggables;
  StartRoutine(SpawningDraggable());
}

void Template47::OnFrame() {
  Template::OnFrame();
  if (state != STAT_ENABLED) return;
  gameTime -= engine::GetTime().deltaTime;
  if (gameTime > 0) return;
  // One clock ends the scene: the countdown would load the next scene a second time.
  if (Timer* countdown = engine::Engine::Current().FindComponentOfType<Timer>()) countdown->StopTimer();
  PlayEndAnimationsAndSounds();
}

engine::Routine Template47::SpawningDraggable() {
  for (;;) {
    co_await engine::WaitFrame{};
    // currentTime starts at 0, so the first copy comes on the first pass after the wait and not a
    // full spawnTime later.
    currentTime -= engine::GetTime().deltaTime;
    if (currentTime > 0) continue;
    Spawn();
    currentTime = spawnTime;
  }
}

void Template47::SpawnDraggable() {
  Spawn();
  currentTime = spawnTime;
}

void Template47::Spawn() {
  // Models that are gone leave the cycle; without any model nothing is spawned.
  std::erase_if(currentlyComming, [](const engine::Handle<Template47Draggable>& m) { return !m.get(); });
  if (currentlyComming.empty()) currentlyComming = draggables;
  // The refill copies the scene's whole list, which can hold the same dead handles again, so it is
  // filtered a second time.
  std::erase_if(currentlyComming, [](const engine::Handle<Template47Draggable>& m) { return !m.get(); });
  if (currentlyComming.empty()) return;
  const int count = static_cast<int>(currentlyComming.size());
  const auto index = static_cast<std::size_t>(engine::Engine::Current().random().Range(0, count));
  Template47Draggable* model = currentlyComming[index].get();
  engine::Handle<engine::Object> made =
      engine::Instantiate(model->object(), engine::Vector3(0, 0, 0), engine::Quaternion::Identity());
  if (engine::Object* copy = made.get()) {
    // Activation comes before PlayStartEvent, which starts the copy's own routine.
    copy->SetActive(true);
    if (auto* item = copy->GetComponent<Template47Draggable>()) {
      item->PlayStartEvent(disappearTime);
      item->AssignStartingTransform(*model);
    }
  }
  // Taking the drawn model out is what prevents repeats: with three models, three spawns use each
  // of them once before the list is filled again.
  currentlyComming.erase(currentlyComming.begin() + static_cast<std::ptrdiff_t>(index));
  if (currentlyComming.empty()) currentlyComming = draggables;
}

}  // namespace Vantor
