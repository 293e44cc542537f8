#pragma once

#include <string>

#include "animation/scripted_animations/animation_data.h"

namespace Kestrova::ScriptedAnimations {

// The running state of one playback: the property values of AnimationData plus a progress value that
// runs from 0 to `limit` as time passes (TIMELINE) or moves toward a target (FOLLOW).
class AnimationFrame : public AnimationData {
 public:
  enum class Mode : int { TIMELINE = 0, FOLLOW = 1 };
  static const char* ModeName(Mode mode);

  AnimationFrame() = default;
  explicit AnimationFrame(Mode mode) : m_animationMode(mode) {}

  float m_completed = 0;       // progress of the current cycle, 0 to limit
  float repeat = 0;            // cycles still to come after the current one
  float timeout = 0;           // seconds of delay left
  float limit = 1;             // end of the current cycle (also the FOLLOW target)
  float speed = 0;             // progress per second before the modifier
  float speedModifier = 0;     // divisor of speed
  float follow_to = 0;         // FOLLOW target
  bool bounce = false;         // the cycle runs back after reaching limit
  bool inverted = false;       // `real` reads the progress backwards
  bool m_bouncing = false;     // the cycle is on its way back
  Mode m_animationMode = Mode::TIMELINE;

  // Advances the progress by speed / speedModifier x deltaTime (nothing when either is 0).
  void Advance(float deltaTime);
  // Follows `point`: limit and target become `point`, mode FOLLOW.
  void AnimateTo(float point);
  // In TIMELINE only: back to 0, not bouncing.
  void ResetProgress();
  void ResetBouncing() { m_bouncing = false; }
  void SetMode(Mode mode) { m_animationMode = mode; }
  Mode mode() const { return m_animationMode; }
  // "AnimationFrame - completed:{0}, limit:{1}, bouncing:{2}".
  std::string Print() const;

  float completed() const { return m_completed; }
  void SetCompleted(float value) { m_completed = value; }
  bool bouncingBack() const { return m_bouncing; }
  // The progress as the kinds read it: 1 - completed when inverted.
  float real() const { return inverted ? 1 - m_completed : m_completed; }
  // Without bounce the progress; with bounce 0 to 0.5 on the way out and 0.5 to 1 on the way back.
  float cycleCompleted() const;
};

}  // namespace Kestrova::ScriptedAnimations
