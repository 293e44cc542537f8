#include "framework/timer.h"

#include "engine/component_registry.h"
#include "engine/culture_info.h"
#include "engine/engine.h"
#include "engine/number_formatter.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/text/text_mesh.h"
#include "framework/game_manager.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Timer);

void Timer::Describe(engine::ComponentBuilder<Timer>& d) {
  d.Field("text", &Timer::text)
      .Field("restartSceneOnTimerEnd", &Timer::restartSceneOnTimerEnd)
      .Field("currentTime", &Timer::currentTime)
      .Method("AddTime", &Timer::AddTime)
      .Method("StopTimer", &Timer::StopTimer)
      .Method("RestartScene", &Timer::RestartScene);
}

void Timer::OnCreate() {
  engine::Object* child = object().FindChild(CURRENT_TIME_CHILD);
  if (!child) return;
  if (auto* renderer = child->GetComponent<engine::Renderer>()) {
    renderer->sortingOrder = CURRENT_TIME_SORTING_ORDER;
    renderer->sortingLayerName = UI_SORTING_LAYER;
  }
  // The bars container keeps the timer across loads beside the coin and level bars, but a countdown
  // belongs to the scene it was made in: when that scene is left while it still runs (the home
  // button), it goes too, instead of running on over the next scene and then loading the one after.
  if (engine::Scene* scene = object().scene()) homeSceneId_ = scene->id();
  unloadedListener_ =
      engine::GetScenes().AddSceneUnloadedListener([this](engine::Scene& scene) { OnSceneUnloaded(scene); });
}

void Timer::OnRemoved() {
  if (unloadedListener_) engine::GetScenes().RemoveSceneUnloadedListener(unloadedListener_);
  unloadedListener_ = 0;
}

void Timer::OnSceneUnloaded(engine::Scene& scene) {
  if (scene.id() == homeSceneId_ && isCounting()) StopTimer();
}

void Timer::AddTime(float time) {
  currentTime = time;
  // One countdown at a time: a second one would take two seconds off per second.
  countdown_.Stop();
  countdown_ = StartRoutine(TimeCountDown());
}

engine::Routine Timer::TimeCountDown() {
  while (currentTime > 0) {
    if (auto* shown = text.get())
      shown->text = engine::NumberFormatter::RoundTrip(currentTime, engine::CultureInfo::CurrentCulture());
    co_await engine::WaitSecondsRealtime{1.0f};
    currentTime -= 1;
  }
  OnTimerEnd();
}

void Timer::OnTimerEnd() {
  if (restartSceneOnTimerEnd) {
    if (auto* manager = GameManager::instance.get()) manager->ForceFadeIn(true);
    Invoke("RestartScene", RESTART_DELAY);
    return;
  }
  if (auto* manager = GameManager::instance.get()) manager->timerEnabled = false;
  // The timer that ended goes, not whichever timer the scene lists first.
  engine::Remove(&object());
  GameManager::LoadNextScene();
}

void Timer::RestartScene() {
  auto& scenes = engine::Engine::Current().scenes();
  scenes.LoadScene(scenes.activeScene().name());
  if (auto* manager = GameManager::instance.get()) manager->ForceFadeIn(false);
  engine::Remove(&object());
}

void Timer::StopTimer() {
  countdown_.Stop();
  if (auto* manager = GameManager::instance.get()) manager->timerEnabled = false;
  engine::Remove(&object());
}

}  // namespace Vantor
