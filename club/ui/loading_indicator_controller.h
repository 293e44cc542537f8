#pragma once

#include <functional>

#include "club/ui/circular_loading_animation.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class CanvasGroup;
}

namespace Kestrova::Subscription::UI {

// Shows and hides a loading indicator: it fades in with its dots growing and then spinning, and
// fades out before its object is switched off. A second Disable during the fade-out is ignored,
// callback and all.
class LoadingIndicatorController : public engine::Component {
  ENGINE_CLASS(LoadingIndicatorController, engine::Component)

 public:
  engine::Handle<engine::CanvasGroup> rootCanvasGroup;
  engine::Handle<CircularLoadingAnimation> loadingAnim;
  int disableAnimationID = -1;

  static constexpr float kFadeTime = 0.35f;

  static void Describe(engine::ComponentBuilder<LoadingIndicatorController>& d);

  void Enable();
  void Disable(std::function<void()> onComplete);
  void InstantDisable();
  // True while the fade-out runs (a fade cut short by a disable no longer counts).
  bool IsDisabling() const;

 protected:
  void OnDisabled() override;

 private:
  void DisableFromScene() { Disable(nullptr); }
};

}  // namespace Kestrova::Subscription::UI
