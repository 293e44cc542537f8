#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"

namespace engine {
class Image;
}

namespace Kestrova::Subscription::UI {

// A page dot that is on or off: its image cross-fades to `onColor` or `offColor`.
class OnOffPointView : public engine::Component {
  ENGINE_CLASS(OnOffPointView, engine::Component)

 public:
  engine::Handle<engine::Image> image;
  engine::Color onColor = engine::Color::White();
  engine::Color offColor{0, 0, 0, 1};
  float transitionTime = 1;
  bool isOn = false;

  static void Describe(engine::ComponentBuilder<OnOffPointView>& d);

  bool IsOn() const { return isOn; }
  // At once.
  void SetState(bool on);
  // Over `transitionTime`; nothing when already in that state.
  void TransitionToState(bool state);

 protected:
  void OnEnabled() override { SetState(isOn); }

 private:
  void FadeTo(bool on, float duration);
};

}  // namespace Kestrova::Subscription::UI
