/*
 * Moves the progress value of one playback through time. Advance turns elapsed time into a step
 * and applies it by mode, then a shared check holds the result between 0 and limit and starts the
 * way back. AnimateTo switches to following a target.
 */
#include "animation/scripted_animations/animation_frame.h"

#include <algorithm>
#include <sstream>

namespace Kestrova::ScriptedAnimations {

const char* AnimationFrame::ModeName(Mode mode) {
  switch (mode) {
    case Mode::TIMELINE: return "TIMELINE";
    case Mode::FOLLOW: return "FOLLOW";
  }
  return "UNKNOWN";
}

void AnimationFrame::Advance(float deltaTime) {
  // The zero test also keeps a modifier of 0 from dividing. Speed 5, modifier 2 and 0.1 seconds
  // give a step of 0.25.
  const float step = deltaTime == 0 || speedModifier == 0 ? 0.0f : speed / speedModifier * deltaTime;
  if (m_animationMode == Mode::TIMELINE) {
    m_completed += m_bouncing ? -step : step;
  } else if (m_animationMode == Mode::FOLLOW) {
    if (m_completed == follow_to) return;
    // A target below the current value is taken at once (the clamp), one above is approached.
    const float moved = m_completed < follow_to ? m_completed + step : m_completed - step;
    m_completed = std::clamp(moved, 0.0f, std::max(follow_to, 0.0f));
  }
  if (m_completed >= limit) {
    m_completed = limit;
    // The flag stays set when the progress is back at 0; ResetProgress or ResetBouncing clears it.
    if (bounce && !m_bouncing) m_bouncing = true;
  } else if (m_completed <= 0) {
    m_completed = 0;
  }
}

void AnimationFrame::AnimateTo(float point) {
  limit = point;
  follow_to = point;
  m_animationMode = Mode::FOLLOW;
}

void AnimationFrame::ResetProgress() {
  if (m_animationMode != Mode::TIMELINE) return;
  m_completed = 0;
  m_bouncing = false;
}

std::string AnimationFrame::Print() const {
  std::ostringstream out;
  out << "AnimationFrame - completed:" << m_completed << ", limit:" << limit
      << ", bouncing:" << (m_bouncing ? "True" : "False");
  return out.str();
}

float AnimationFrame::cycleCompleted() const {
  if (!bounce) return m_completed;
  // Completed 0.8 reads as 0.4 on the way out and 0.6 on the way back.
  return m_bouncing ? (1 - m_completed) * 0.5f + 0.5f : m_completed * 0.5f;
}

}  // namespace Kestrova::ScriptedAnimations
