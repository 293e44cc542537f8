#pragma once

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/input.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "engine/screen.h"

namespace Kestrova::Subscription::UI {

// Polls the device's physical orientation and the display cutouts every `CheckDelay` seconds of
// real time and raises an event when either changes. Lying flat (face up or down) and an unknown
// reading are not changes. Removing any instance ends the polling of every instance.
class DeviceOrientationChange : public engine::Component {
  ENGINE_CLASS(DeviceOrientationChange, engine::Component)

 public:
  engine::SceneEvent OnOrientationChange;
  engine::SceneEvent OnCutoutsPositionChange;
  float CheckDelay = 0.5f;
  engine::DeviceOrientation orientation = engine::DeviceOrientation::Unknown;
  // None until the first check.
  std::optional<std::vector<engine::ScreenRect>> cutouts;

  static bool isAlive;

  static void Describe(engine::ComponentBuilder<DeviceOrientationChange>& d);
  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  engine::Routine CheckForChange();
  void CheckCutouts();
  void CheckOrientation();
};

}  // namespace Kestrova::Subscription::UI
