#pragma once

#include "club/ui/safe_area_helper.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

// Moves one element vertically by a notch band, from the position it had at creation, on every
// enable and every orientation event. The subclass says by how much and which way.
class NotchReaction : public engine::Component {
  ENGINE_CLASS(NotchReaction, engine::Component)

 public:
  engine::Handle<engine::RectTransform> target;
  engine::Vector2 initialAnchoredPosition;

  static void Describe(engine::ComponentBuilder<NotchReaction>& d);

  // Puts the target at its initial position shifted by Offset().
  void React();

 protected:
  // The vertical shift in pixels (positive moves up).
  virtual float Offset() const = 0;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  OrientationListener orientation_;
};

// Moves its target down (or up) by the whole top band.
class ReactToTopNotch : public NotchReaction {
  ENGINE_CLASS(ReactToTopNotch, NotchReaction)

 public:
  bool down = true;

  static void Describe(engine::ComponentBuilder<ReactToTopNotch>& d);

 protected:
  float Offset() const override;
};

// Moves its target up (or down) by half the bottom band.
class ReactToBottomNotch : public NotchReaction {
  ENGINE_CLASS(ReactToBottomNotch, NotchReaction)

 public:
  bool up = true;

  static void Describe(engine::ComponentBuilder<ReactToBottomNotch>& d);

 protected:
  float Offset() const override;
};

}  // namespace Kestrova::Subscription::UI
