#pragma once

#include <functional>
#include <optional>

#include "engine/callback_list.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/screen.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

// Fits its own rectangle to the display's safe area whenever the safe area or the screen's
// orientation changes, and tells the club's other components about orientation changes through one
// shared event. Both sides get the larger side inset, so content stays centred horizontally.
class SafeAreaHelper : public engine::Component {
  ENGINE_CLASS(SafeAreaHelper, engine::Component)

 public:
  bool callScreenOrientationChangeEvent = false;
  engine::ScreenRect lastSafeArea;
  engine::Handle<engine::RectTransform> safeAreaTransform;
  // Last applied; none until the first frame, so the first frame always counts as a change.
  std::optional<engine::ScreenOrientation> screenOrientation;

  static void Describe(engine::ComponentBuilder<SafeAreaHelper>& d);

  // The orientation event, shared by every instance. Subscribe returns the id to unsubscribe with.
  static int Subscribe(std::function<void(engine::ScreenOrientation)> handler);
  static void Unsubscribe(int id);
  static void RaiseScreenOrientationChanged(engine::ScreenOrientation orientation);

  // The unsafe bands at the top and bottom of the screen, in pixels.
  static float GetTopNotchHeight();
  static float GetBottomNotchHeight();

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnAppPause(bool paused) override;

 private:
  void ApplySafeArea(const engine::ScreenRect& area);
  void SafeAreaChanged();
  void OrientationChanged();

  static engine::CallbackList<engine::ScreenOrientation> onScreenOrientationChanged_;
};

// Keeps one subscription to the orientation event: Listen while enabled, Stop when disabled.
class OrientationListener {
 public:
  void Listen(std::function<void(engine::ScreenOrientation)> handler);
  void Stop();
  ~OrientationListener() { Stop(); }

 private:
  int id_ = 0;
};

}  // namespace Kestrova::Subscription::UI
