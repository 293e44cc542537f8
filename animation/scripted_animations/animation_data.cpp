/*
 * Puts an animation's output record back to neutral values, with no property left counting as
 * written.
 */
#include "animation/scripted_animations/animation_data.h"

namespace Kestrova::ScriptedAnimations {

void AnimationData::Reset() {
  ResetDictionary();
  m_alpha = 1;
  m_rotation = 0;
  m_frame = 0;
  m_position = engine::Vector3(0, 0, 0);
  m_scale = engine::Vector3(0, 0, 0);
  m_mask = 0;
}

}  // namespace Kestrova::ScriptedAnimations
