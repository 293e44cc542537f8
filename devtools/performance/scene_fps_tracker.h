#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Text;
}

namespace Kestrova {

// Measures a scene's average frame rate once per location ever: a few seconds after it starts it
// counts frames for 10 s and reports the result to the event service, remembering the location as
// tracked. While the developer console is open the result is shown on screen instead and the
// location is not counted as done.
class SceneFPSTracker : public engine::Component {
  ENGINE_CLASS(SceneFPSTracker, engine::Component)

 public:
  static constexpr float DEFAULT_DELAY = 5.0f;
  static constexpr float DEFAULT_MEASURE_DURATION = 10.0f;
  static constexpr float DEFAULT_TEXT_SHOW_DURATION = 10.0f;
  static constexpr const char* kTrackedKeyPrefix = "tracked FPS_";

  static engine::Handle<SceneFPSTracker> instance;

  bool autoStart = true;
  std::string locationName = "default";
  int framesElapsed = 0;
  float measureTime = 0;
  bool measuringInProgress = false;
  engine::Handle<engine::Text> debugText;

  static void Describe(engine::ComponentBuilder<SceneFPSTracker>& d);
  static void ResetForTests();

  void StartMeasuring() { StartMeasuring(DEFAULT_DELAY); }
  void StartMeasuring(float _customDelay);
  void StartMeasuring(float customDelay, const std::string& customLocation);
  void StopMeasuring(bool shouldTrack);
  // The location measured: the active scene's name for "default" (in any case, spaces around).
  std::string Location() const;

 protected:
  void OnCreate() override;
  void OnRemoved() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void BeginMeasuring();
  void Report();
  void ShowResult(const std::string& text);
  void HideDebugText();
  void StartDefault() { StartMeasuring(); }
};

}  // namespace Kestrova
