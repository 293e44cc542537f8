#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/math/vector2.h"
#include "framework/play_obj.h"

// The base of component animations that a play object triggers by event key, beside its scripted
// animations. Play objects and the end of a scene wait while `isCustomAnimPlaying` is set. The base has
// no motion: triggered, it counts as playing until the next frame.
class CustomAnimation : public engine::Component {
  ENGINE_CLASS(CustomAnimation, engine::Component)

 public:
  using Event = Vantor::PlayObj::Event;

  // The event key that triggers it.
  Event animationType = Event::START;
  // The path of a slide, from its start point to its target, in world units.
  engine::Vector2 direction{0, 0};
  // How far a slide's set-up moves the object from where it stands.
  engine::Vector2 anchor{0, 0};
  // The size of a generated mask relative to the object's local scale.
  engine::Vector2 maskSize{1, 1};
  // World units per second.
  float speed = 2;
  // The animation runs; not stored in scene data.
  bool isCustomAnimPlaying = false;

  static void Describe(engine::ComponentBuilder<CustomAnimation>& d);

  // Starts the animation when `key` is its `animationType`.
  virtual void TriggerAnimation(Event key);

 protected:
  void OnFrame() override;

 private:
  std::int64_t m_triggeredFrame = -1;
};
