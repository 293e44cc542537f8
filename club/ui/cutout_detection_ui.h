#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/screen.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

class DeviceOrientationChange;

// Pushes its element, and the elements pinned to it, sideways out of any display cutout that covers
// it: right for a cutout in the left half of the screen, left otherwise. Every run starts again from
// the positions recorded at initialisation, so runs never add up; a run follows every change the
// device poller reports, and again 1 s and 2 s later to catch a late layout.
class CutoutDetectionUI : public engine::Component {
  ENGINE_CLASS(CutoutDetectionUI, engine::Component)

 public:
  std::vector<engine::Handle<engine::RectTransform>> pinnedTransforms;
  engine::Handle<engine::RectTransform> rectTransform;
  std::vector<engine::ScreenRect> cutouts;
  engine::Vector2 originalAnchoredPosition;
  std::vector<engine::Vector2> pinnedTransformsPositions;
  bool initialized = false;
  float delayedDetection = 0;

  // The canvas height, in canvas units, that screen pixels are converted against.
  static float referenceY;

  static void Describe(engine::ComponentBuilder<CutoutDetectionUI>& d);

  void Init();
  void CarryFromNotch();
  void CarryFromNotchDelayed();

  // The rectangle's size (size delta times world scale) centred on its world position.
  static engine::Rect WorldRect(const engine::RectTransform& rt);
  // How far the flat segment btnMin..btnMax must move to clear the notch (0 when not covered).
  static float OverlapWidth(const engine::Vector3& btnMin, const engine::Vector3& btnMax, const engine::Rect& notch);

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  void MoveBy(float dx);

  engine::Handle<DeviceOrientationChange> poller_;
  int orientationListener_ = 0;
  int cutoutsListener_ = 0;
};

}  // namespace Kestrova::Subscription::UI
