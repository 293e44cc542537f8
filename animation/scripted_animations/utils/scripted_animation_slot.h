/*
 * Pairs an event key with a shared animation for the controller's list, and describes both fields
 * by name to the engine. An absent animation reads as neither playing nor paused.
 */
#pragma once

#include <memory>

#include "animation/scripted_animations/scripted_animation.h"
#include "engine/type_builder.h"

namespace Kestrova::ScriptedAnimations::Utils {

// One slot of a controller: the play-object event that plays it and its animation (may be absent).
class ScriptedAnimationSlot {
 public:
  using Event = ScriptedAnimation::Event;

  ScriptedAnimationSlot() = default;
  ScriptedAnimationSlot(Event key, std::shared_ptr<ScriptedAnimation> animation)
      : m_key(key), m_animation(std::move(animation)) {}

  Event key() const { return m_key; }
  const std::shared_ptr<ScriptedAnimation>& animation() const { return m_animation; }
  // Leaves both the slot's key and the key inside the animation alone; the controller sets the
  // latter before calling this.
  void SetAnimation(std::shared_ptr<ScriptedAnimation> animation) { m_animation = std::move(animation); }
  bool isPlaying() const { return m_animation && m_animation->isPlaying(); }
  bool isPaused() const { return m_animation && m_animation->isPaused(); }

  static void Describe(engine::RecordBuilder<ScriptedAnimationSlot>& d) {
    d.Field("m_key", &ScriptedAnimationSlot::m_key).Field("m_animation", &ScriptedAnimationSlot::m_animation);
  }

 private:
  Event m_key = Event::NONE;
  // Copying a slot shares this animation, which is why the controller makes explicit copies at
  // creation.
  std::shared_ptr<ScriptedAnimation> m_animation;
};

}  // namespace Kestrova::ScriptedAnimations::Utils
