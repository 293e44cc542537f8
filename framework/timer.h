#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class Scene;
class TextMesh;
}  // namespace engine

namespace Vantor {

// A countdown shown in a world-space text. Each second of real time (the game's pause and time scale
// do not slow it) the number drops by one; at 0 the timer either covers the screen and restarts the
// scene, or switches the game's timer off, removes itself and goes on to the next scene.
class Timer : public engine::Component {
  ENGINE_CLASS(Timer, engine::Component)

 public:
  // The name of the child whose text renderer is lifted into the UI layer at creation.
  static constexpr const char* CURRENT_TIME_CHILD = "Current Time";
  static constexpr const char* UI_SORTING_LAYER = "UI";
  static constexpr int CURRENT_TIME_SORTING_ORDER = 3;
  // Seconds between covering the screen and restarting the scene.
  static constexpr float RESTART_DELAY = 0.5f;

  engine::Handle<engine::TextMesh> text;
  bool restartSceneOnTimerEnd = false;
  float currentTime = 0;  // seconds left

  static void Describe(engine::ComponentBuilder<Timer>& d);

  // Sets the seconds left and starts the countdown (a running one is replaced).
  void AddTime(float time);
  // The countdown from the current `currentTime`; a template may start it itself.
  engine::Routine TimeCountDown();
  // Ends the countdown without its end: the game's timer is switched off and the timer removed.
  void StopTimer();
  // Loads the active scene again, uncovers the screen and removes the timer.
  void RestartScene();

  bool isCounting() const { return countdown_.IsRunning(); }

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  void OnTimerEnd();
  void OnSceneUnloaded(engine::Scene& scene);

  engine::RoutineHandle countdown_;
  int homeSceneId_ = -1;  // the scene the timer was made in
  int unloadedListener_ = 0;
};

}  // namespace Vantor
