/*
 * Polls the screen each frame and, when its safe area differs from the last one applied,
 * recomputes the offsets of one rectangle. An orientation change or a return from pause takes a
 * longer path: it stores the orientation, refits, and then raises the shared event if this
 * instance is set to. The event's list is static, so one raising instance serves the listeners of
 * all, whether they subscribed by id or through OrientationListener.
 */
#include "club/ui/safe_area_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(SafeAreaHelper);

engine::CallbackList<engine::ScreenOrientation> SafeAreaHelper::onScreenOrientationChanged_;
ENGINE_ON_STARTUP_RESET(&SafeAreaHelper::ResetForTests);

void SafeAreaHelper::ResetForTests() { onScreenOrientationChanged_.Clear(); }

void SafeAreaHelper::Describe(engine::ComponentBuilder<SafeAreaHelper>& d) {
  d.Field("callScreenOrientationChangeEvent", &SafeAreaHelper::callScreenOrientationChangeEvent);
}

int SafeAreaHelper::Subscribe(std::function<void(engine::ScreenOrientation)> handler) {
  return onScreenOrientationChanged_.Add(std::move(handler));
}

void SafeAreaHelper::Unsubscribe(int id) { onScreenOrientationChanged_.Remove(id); }

void SafeAreaHelper::RaiseScreenOrientationChanged(engine::ScreenOrientation orientation) {
  onScreenOrientationChanged_.RaiseGuarded(engine::detail::ReportListenerFailure, orientation);
}

// The safe area's y is measured from the bottom, so y + height is its top edge. On a 2400 pixel
// screen, y = 60 and height = 2220 put that edge at 2280, and the result is 120.
float SafeAreaHelper::GetTopNotchHeight() {
  const engine::Screen& screen = engine::GetScreen();
  const engine::ScreenRect area = screen.safeArea();
  float h = static_cast<float>(screen.height);
  // A safe area taller than the screen is measured against what the main camera draws.
  if (area.height > h)
    if (engine::Camera* cam = engine::Camera::main()) h = static_cast<float>(cam->pixelHeight());
  return std::fabs(area.y + area.height - h);
}

float SafeAreaHelper::GetBottomNotchHeight() { return std::fabs(engine::GetScreen().safeArea().y); }

// The handle is filled first because ApplySafeArea does nothing without it.
void SafeAreaHelper::OnCreate() {
  if (auto* rect = GetComponent<engine::RectTransform>()) safeAreaTransform = rect->HandleAs<engine::RectTransform>();
  SafeAreaChanged();
}

void SafeAreaHelper::OnFrame() {
  const engine::Screen& screen = engine::GetScreen();
  if (!(screen.safeArea() == lastSafeArea)) {
    // Only the area is handled in this frame; a changed orientation still differs from the stored
    // one and is picked up on a later frame, once the area matches.
    SafeAreaChanged();
    return;
  }
  if (screenOrientation != screen.orientation) OrientationChanged();
}

// Resuming takes the orientation path even when nothing has turned, so listeners must tolerate a
// repeated orientation.
void SafeAreaHelper::OnAppPause(bool paused) {
  if (!paused) OrientationChanged();
}

void SafeAreaHelper::SafeAreaChanged() { ApplySafeArea(engine::GetScreen().safeArea()); }

// The rectangle is refitted before the event goes out, so handlers find it already in its new
// place.
void SafeAreaHelper::OrientationChanged() {
  screenOrientation = engine::GetScreen().orientation;
  SafeAreaChanged();
  if (callScreenOrientationChangeEvent) RaiseScreenOrientationChanged(*screenOrientation);
}

void SafeAreaHelper::ApplySafeArea(const engine::ScreenRect& area) {
  engine::RectTransform* rect = safeAreaTransform.get();
  if (!rect) return;
  lastSafeArea = area;
  const engine::Screen& screen = engine::GetScreen();
  const float left = area.x;
  const float right = static_cast<float>(screen.width) - area.width - area.x;
  // On a 2400 wide screen, x = 100 and width = 2240 leave 100 on the left and 60 on the right, so
  // both sides are inset by 100. The maximum offsets are negated below to move those edges
  // inwards.
  const float side = std::max(left, right);
  const float bottom = area.y;
  const float top = static_cast<float>(screen.height) - area.height - area.y;
  rect->SetOffsetMin(engine::Vector2(side, bottom));
  rect->SetOffsetMax(engine::Vector2(-side, -top));
}

void OrientationListener::Listen(std::function<void(engine::ScreenOrientation)> handler) {
  // Dropping the old subscription first means a second Listen replaces the handler instead of
  // adding another.
  Stop();
  id_ = SafeAreaHelper::Subscribe(std::move(handler));
}

void OrientationListener::Stop() {
  // An id of 0 stands for no subscription, so Stop can run on disabling and again in the
  // destructor.
  if (id_ != 0) SafeAreaHelper::Unsubscribe(id_);
  id_ = 0;
}

}  // namespace Kestrova::Subscription::UI
