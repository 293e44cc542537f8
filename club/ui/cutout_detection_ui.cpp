/*
 * Shifts a UI element and its pinned companions sideways by the width that a display cutout
 * covers. Init records the resting positions and subscribes to a shared orientation poller; the
 * poller's events and a delayed call at creation lead to CarryFromNotch. That method puts the
 * recorded positions back, then takes the cutouts one after another, measuring in screen pixels
 * and moving in canvas units. Init has to come before the first shift, since what it records is
 * the baseline for later runs.
 */
#include "club/ui/cutout_detection_ui.h"

#include "club/ui/device_orientation_change.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(CutoutDetectionUI);

float CutoutDetectionUI::referenceY = 1536;

void CutoutDetectionUI::Describe(engine::ComponentBuilder<CutoutDetectionUI>& d) {
  d.Field("pinnedTransforms", &CutoutDetectionUI::pinnedTransforms)
      .Field("delayedDetection", &CutoutDetectionUI::delayedDetection)
      .Method("Init", &CutoutDetectionUI::Init)
      .Method("CarryFromNotch", &CutoutDetectionUI::CarryFromNotch)
      .Method("CarryFromNotchDelayed", &CutoutDetectionUI::CarryFromNotchDelayed);
}

void CutoutDetectionUI::OnCreate() {
  if (!initialized) Init();
  // The first run waits delayedDetection seconds; the name given here must match the one
  // registered in Describe.
  Invoke("CarryFromNotch", delayedDetection);
}

void CutoutDetectionUI::OnRemoved() {
  // The poller may sit on another object and outlast this component, so both listeners are taken
  // off by their stored ids.
  if (DeviceOrientationChange* poller = poller_.get()) {
    poller->OnOrientationChange.RemoveListener(orientationListener_);
    poller->OnCutoutsPositionChange.RemoveListener(cutoutsListener_);
  }
}

// Calling this again takes the current positions as the new baseline, so a call made after a shift
// would make that shift permanent.
void CutoutDetectionUI::Init() {
  if (auto* rect = GetComponent<engine::RectTransform>()) rectTransform = rect->HandleAs<engine::RectTransform>();
  if (engine::RectTransform* rect = rectTransform.get()) originalAnchoredPosition = rect->anchoredPosition();
  pinnedTransformsPositions.clear();
  // An unset handle still gets an entry, so that index i means the same element in both lists.
  for (const auto& pinned : pinnedTransforms)
    pinnedTransformsPositions.push_back(pinned ? pinned->anchoredPosition() : engine::Vector2());

  DeviceOrientationChange* poller = engine::Engine::Current().FindComponentOfType<DeviceOrientationChange>();
  if (!poller) poller = object().AddComponent<DeviceOrientationChange>();
  // Without this, a second Init would leave the earlier listeners attached and their ids would be
  // lost.
  if (DeviceOrientationChange* old = poller_.get()) {
    old->OnOrientationChange.RemoveListener(orientationListener_);
    old->OnCutoutsPositionChange.RemoveListener(cutoutsListener_);
  }
  poller_ = poller->HandleAs<DeviceOrientationChange>();
  auto self = HandleAs<CutoutDetectionUI>();
  // The callback holds a handle instead of this, so an event that arrives after the component is
  // gone does nothing.
  auto carry = [self] {
    if (CutoutDetectionUI* ui = self.get()) ui->CarryFromNotchDelayed();
  };
  orientationListener_ = poller->OnOrientationChange.AddListener(carry);
  cutoutsListener_ = poller->OnCutoutsPositionChange.AddListener(carry);
  initialized = true;
}

void CutoutDetectionUI::CarryFromNotchDelayed() {
  CarryFromNotch();
  Invoke("CarryFromNotch", 1.0f);
  Invoke("CarryFromNotch", 2.0f);
}

void CutoutDetectionUI::CarryFromNotch() {
  if (!initialized) Init();
  engine::RectTransform* rect = rectTransform.get();
  if (!rect) return;

  const engine::Screen& screen = engine::GetScreen();
  cutouts = screen.cutouts;
  rect->SetAnchoredPosition(originalAnchoredPosition);
  // Only x is put back; pinned elements keep their present y, so vertical moves made elsewhere
  // survive.
  for (std::size_t i = 0; i < pinnedTransforms.size() && i < pinnedTransformsPositions.size(); ++i)
    if (engine::RectTransform* pinned = pinnedTransforms[i].get())
      pinned->SetAnchoredPosition(engine::Vector2(pinnedTransformsPositions[i].x, pinned->anchoredPosition().y));

  const float half = rect->sizeDelta().x * rect->transform().lossyScale().x * 0.5f;
  const float height = static_cast<float>(screen.height);
  for (const engine::ScreenRect& cutout : cutouts) {
    const engine::Rect notch(cutout.x, cutout.y, cutout.width, cutout.height);
    // The rectangle is worked out anew for each cutout, because MoveBy may have shifted it for the
    // one before.
    if (!WorldRect(*rect).Overlaps(notch)) continue;
    const engine::Vector3 p = rect->transform().position();
    const float overlap = OverlapWidth(engine::Vector3(p.x - half, p.y, 0), engine::Vector3(p.x + half, p.y, 0), notch);
    // Turns pixels into canvas units: an overlap of 40 on a screen 768 pixels high gives 40 *
    // (1536 / 768) = 80 units.
    const float amount = overlap * (referenceY / height);
    MoveBy(cutout.x < static_cast<float>(screen.width / 2) ? amount : -amount);
  }
}

void CutoutDetectionUI::MoveBy(float dx) {
  for (const auto& pinned : pinnedTransforms)
    if (engine::RectTransform* p = pinned.get()) p->SetAnchoredPosition(p->anchoredPosition() + engine::Vector2(dx, 0));
  if (engine::RectTransform* rect = rectTransform.get())
    rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2(dx, 0));
}

engine::Rect CutoutDetectionUI::WorldRect(const engine::RectTransform& rt) {
  const engine::Vector3 scale = rt.transform().lossyScale();
  const float width = rt.sizeDelta().x * scale.x;
  const float height = rt.sizeDelta().y * scale.y;
  const engine::Vector3 p = rt.transform().position();
  return engine::Rect(p.x - width / 2, p.y - height / 2, width, height);
}

float CutoutDetectionUI::OverlapWidth(const engine::Vector3& btnMin, const engine::Vector3& btnMax,
                                      const engine::Rect& notch) {
  const float nx0 = notch.xMin(), nx1 = notch.xMax();
  const float ny0 = notch.yMin(), ny1 = notch.yMax();
  // The four cases in turn: the left end lies in the notch, the right end does, the segment is
  // wholly inside, or it reaches past both sides.
  const bool startsInside = nx0 <= btnMin.x && btnMin.x < nx1 && btnMax.x >= nx1;
  const bool endsInside = btnMin.x <= nx0 && nx0 < btnMax.x && btnMax.x <= nx1;
  const bool within = btnMin.x >= nx0 && btnMax.x <= nx1;
  const bool spans = btnMin.x < nx0 && btnMax.x > nx1;
  // For a flat segment this comes down to its y lying between the notch's lower and upper edges.
  const bool vertical = (btnMin.y <= ny0 && ny0 <= btnMax.y) || (ny0 <= btnMin.y && btnMin.y <= ny1);
  if (!(startsInside || endsInside || within || spans) || !vertical) return 0;
  const float width = static_cast<float>(engine::GetScreen().width);
  // The segment's centre picks the side to clear. With a notch from 0 to 100, a segment from 60 to
  // 260 and a screen 2000 wide, the centre 160 is left of 1000, so the result is 100 - 60 = 40.
  return (btnMin.x + btnMax.x) / 2 < width / 2 ? nx1 - btnMin.x : btnMax.x - nx0;
}

}  // namespace Kestrova::Subscription::UI
