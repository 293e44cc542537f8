/*
 * Builds, duplicates and describes the settings record of an animation. Copy goes through the long
 * constructor, and Describe lists the fields for storage. A new setting therefore needs a place in
 * the constructor, in Copy and, if it is to be stored, in Describe.
 */
#include "animation/scripted_animations/animation_settings.h"

#include "engine/field_codec.h"

namespace Kestrova::ScriptedAnimations {

// Fills the fields directly instead of through the setters, so a record built here starts with
// modified false, whatever values it is given.
AnimationSettings::AnimationSettings(std::string keyword, std::string preset, float speed, float amount, float repeat,
                                     float timeout, bool random_timeout, bool start_timeout, bool invert,
                                     bool invertTime, bool bounce, bool repeatInfinity, engine::Vector2 scale,
                                     engine::Vector2 anchor, engine::Vector2 direction)
    : m_keyword(std::move(keyword)),
      m_preset(std::move(preset)),
      m_speed(speed),
      m_amount(amount),
      m_repeat(repeat),
      m_timeout(timeout),
      m_random_timeout(random_timeout),
      m_start_timeout(start_timeout),
      m_invert(invert),
      m_invertTime(invertTime),
      m_bounce(bounce),
      m_repeatInfinity(repeatInfinity),
      m_scale(scale),
      m_anchor(anchor),
      m_direction(direction) {}

AnimationSettings AnimationSettings::Copy() const {
  // The arguments go by position, and neighbours share a type: two swapped flags or numbers would
  // still compile and give a wrong copy.
  return AnimationSettings(m_keyword, m_preset, m_speed, m_amount, m_repeat, m_timeout, m_random_timeout,
                           m_start_timeout, m_invert, m_invertTime, m_bounce, m_repeatInfinity, m_scale, m_anchor,
                           m_direction);
}

// Touches no setting; the next setter call raises the flag again.
void AnimationSettings::SetSaved(const std::string&) { modified = false; }

// Keyword and preset are given by code at run time and are not part of the stored record.
void AnimationSettings::Describe(engine::RecordBuilder<AnimationSettings>& d) {
  // Each entry ties a record name to a member; the two private strings are left out, so a loaded
  // record needs its keyword set by code.
  d.Field("slot", &AnimationSettings::slot)
      .Field("m_speed", &AnimationSettings::m_speed)
      .Field("m_amount", &AnimationSettings::m_amount)
      .Field("m_repeat", &AnimationSettings::m_repeat)
      .Field("m_timeout", &AnimationSettings::m_timeout)
      .Field("m_random_timeout", &AnimationSettings::m_random_timeout)
      .Field("m_start_timeout", &AnimationSettings::m_start_timeout)
      .Field("m_invert", &AnimationSettings::m_invert)
      .Field("m_invertTime", &AnimationSettings::m_invertTime)
      .Field("m_bounce", &AnimationSettings::m_bounce)
      .Field("m_repeatInfinity", &AnimationSettings::m_repeatInfinity)
      .Field("m_scale", &AnimationSettings::m_scale)
      .Field("m_anchor", &AnimationSettings::m_anchor)
      .Field("m_direction", &AnimationSettings::m_direction)
      .Field("modified", &AnimationSettings::modified);
}

}  // namespace Kestrova::ScriptedAnimations
