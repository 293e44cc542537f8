#pragma once

#include <string>

#include "engine/math/vector2.h"
#include "engine/type_builder.h"
#include "framework/play_obj.h"

namespace Kestrova::ScriptedAnimations {

// The configuration of one scripted animation. Every setter marks the record `modified`.
class AnimationSettings {
 public:
  using Event = Vantor::PlayObj::Event;

  // Speed 5, amount 50, repeat 1, everything else zero, false or empty.
  AnimationSettings() = default;
  AnimationSettings(std::string keyword, std::string preset, float speed, float amount, float repeat, float timeout,
                    bool random_timeout, bool start_timeout, bool invert, bool invertTime, bool bounce,
                    bool repeatInfinity, engine::Vector2 scale, engine::Vector2 anchor, engine::Vector2 direction);

  // Key of the controller slot the animation plays in; written by the controller.
  Event slot = Event::NONE;
  bool modified = false;

  // The kind's keyword (the class name is "Animation_" + keyword); not stored with the asset.
  const std::string& keyword() const { return m_keyword; }
  void SetKeyword(std::string value) { m_keyword = std::move(value); modified = true; }
  // A free label given by code that builds settings; not stored, never read by playback.
  const std::string& preset() const { return m_preset; }
  void SetPreset(std::string value) { m_preset = std::move(value); modified = true; }
  // Progress per second before the kind's speed modifier.
  float speed() const { return m_speed; }
  void SetSpeed(float value) { m_speed = value; modified = true; }
  float amount() const { return m_amount; }
  void SetAmount(float value) { m_amount = value; modified = true; }
  // Number of cycles; 0 or less plays endlessly; a fractional part adds a partial last cycle.
  float repeat() const { return m_repeat; }
  void SetRepeat(float value) { m_repeat = value; modified = true; }
  // Seconds of delay before each cycle after the first (and before the first with start_timeout).
  float timeout() const { return m_timeout; }
  void SetTimeout(float value) { m_timeout = value; modified = true; }
  bool random_timeout() const { return m_random_timeout; }
  void SetRandomTimeout(bool value) { m_random_timeout = value; modified = true; }
  bool start_timeout() const { return m_start_timeout; }
  void SetStartTimeout(bool value) { m_start_timeout = value; modified = true; }
  bool invert() const { return m_invert; }
  void SetInvert(bool value) { m_invert = value; modified = true; }
  bool invertTime() const { return m_invertTime; }
  void SetInvertTime(bool value) { m_invertTime = value; modified = true; }
  bool bounce() const { return m_bounce; }
  void SetBounce(bool value) { m_bounce = value; modified = true; }
  bool repeatInfinity() const { return m_repeatInfinity; }
  void SetRepeatInfinity(bool value) { m_repeatInfinity = value; modified = true; }
  const engine::Vector2& scale() const { return m_scale; }
  void SetScale(const engine::Vector2& value) { m_scale = value; modified = true; }
  const engine::Vector2& anchor() const { return m_anchor; }
  void SetAnchor(const engine::Vector2& value) { m_anchor = value; modified = true; }
  const engine::Vector2& direction() const { return m_direction; }
  void SetDirection(const engine::Vector2& value) { m_direction = value; modified = true; }

  // Whether the settings ask for an endless playback (a repeat count of 0 or less).
  bool endless() const { return m_repeat <= 0; }

  // A new record with every field but `slot` (NONE in the copy) and `modified` (false).
  AnimationSettings Copy() const;
  // Clears `modified`; the scene is not used.
  void SetSaved(const std::string& scene = "");

  static void Describe(engine::RecordBuilder<AnimationSettings>& d);

 private:
  std::string m_keyword;
  std::string m_preset;
  float m_speed = 5;
  float m_amount = 50;
  float m_repeat = 1;
  float m_timeout = 0;
  bool m_random_timeout = false;
  bool m_start_timeout = false;
  bool m_invert = false;
  bool m_invertTime = false;
  bool m_bounce = false;
  bool m_repeatInfinity = false;
  engine::Vector2 m_scale{0, 0};
  engine::Vector2 m_anchor{0, 0};
  engine::Vector2 m_direction{0, 0};
};

}  // namespace Kestrova::ScriptedAnimations
