/*
 * Runs a polling loop that compares the device's readings with the last accepted ones and tells
 * listeners about differences. OnCreate starts the loop, which checks cutouts, then orientation,
 * then waits. The loop's only stop signal is the static isAlive flag, which is shared by all
 * instances.
 */
#include "club/ui/device_orientation_change.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/object.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(DeviceOrientationChange);

bool DeviceOrientationChange::isAlive = true;
ENGINE_ON_STARTUP_RESET(&DeviceOrientationChange::ResetForTests);

void DeviceOrientationChange::ResetForTests() { isAlive = true; }

void DeviceOrientationChange::Describe(engine::ComponentBuilder<DeviceOrientationChange>& d) {
  d.Field("OnOrientationChange", &DeviceOrientationChange::OnOrientationChange)
      .Field("OnCutoutsPositionChange", &DeviceOrientationChange::OnCutoutsPositionChange)
      .Field("CheckDelay", &DeviceOrientationChange::CheckDelay);
}

void DeviceOrientationChange::OnCreate() {
  // Must be set before the routine starts, as the loop tests it before its first check.
  isAlive = true;
  StartRoutine(CheckForChange());
}

void DeviceOrientationChange::OnRemoved() { isAlive = false; }

engine::Routine DeviceOrientationChange::CheckForChange() {
  // Takes the starting orientation as the baseline, so that it raises no event by itself.
  orientation = engine::GetInput().deviceOrientation;
  while (isAlive) {
    CheckCutouts();
    CheckOrientation();
    co_await engine::WaitSecondsRealtime{CheckDelay};
  }
}

// The first reading always counts (an empty list too); later only a move of the first cutout does:
// a list that empties or fills raises nothing.
void DeviceOrientationChange::CheckCutouts() {
  const std::vector<engine::ScreenRect>& current = engine::GetScreen().cutouts;
  if (!cutouts) {
    cutouts = current;
    OnCutoutsPositionChange.Invoke();
    return;
  }
  if (cutouts->empty() || current.empty()) return;
  const float dx = (*cutouts)[0].x - current[0].x;
  const float dy = (*cutouts)[0].y - current[0].y;
  // Compares squared distance, so moves shorter than about 0.00001 count as none.
  if (dx * dx + dy * dy < 1e-10f) return;
  cutouts = current;
  OnCutoutsPositionChange.Invoke();
}

void DeviceOrientationChange::CheckOrientation() {
  using engine::DeviceOrientation;
  const DeviceOrientation now = engine::GetInput().deviceOrientation;
  // The stored orientation stays as it was, so going from portrait to face up and back to portrait
  // raises nothing.
  if (now == DeviceOrientation::Unknown || now == DeviceOrientation::FaceUp || now == DeviceOrientation::FaceDown)
    return;
  if (now == orientation) return;
  // Stored before the event, so listeners that read the field see the new value.
  orientation = now;
  OnOrientationChange.Invoke();
}

}  // namespace Kestrova::Subscription::UI
