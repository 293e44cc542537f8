#pragma once

#include <array>

#include "engine/math/vector3.h"

namespace Kestrova::ScriptedAnimations {

// Property values an animation writes, each with a written-flag. Setting a property stores the value
// and sets its flag; reading never changes a flag; only Reset (and creation) clears them.
class AnimationData {
 public:
  enum class Property : int { ALPHA = 0, ROTATION = 1, POSITION = 2, SCALE = 3, FRAME = 4, MASK = 5 };
  static constexpr int kPropertyCount = 6;

  AnimationData() { Reset(); }
  virtual ~AnimationData() = default;

  // Alpha 1, every offset 0, every flag clear.
  virtual void Reset();

  bool PropertyIsAffected(Property property) const { return m_propertiesAffected[static_cast<int>(property)]; }

  // Opacity factor.
  float alpha() const { return m_alpha; }
  void SetAlpha(float value) { m_alpha = value; Mark(Property::ALPHA); }
  // Rotation offset in degrees about the view axis.
  float rotation() const { return m_rotation; }
  void SetRotation(float value) { m_rotation = value; Mark(Property::ROTATION); }
  // Frame number chosen by the frame kinds (1-based).
  int frame() const { return m_frame; }
  void SetFrame(int value) { m_frame = value; Mark(Property::FRAME); }
  // Position offset in world units.
  const engine::Vector3& position() const { return m_position; }
  void SetPosition(const engine::Vector3& value) { m_position = value; Mark(Property::POSITION); }
  // Relative scale offset: the object's size is multiplied by 1 + this value.
  const engine::Vector3& scale() const { return m_scale; }
  void SetScale(const engine::Vector3& value) { m_scale = value; Mark(Property::SCALE); }
  // Mask fill, 0 to 1.
  float mask() const { return m_mask; }
  void SetMask(float value) { m_mask = value; Mark(Property::MASK); }

 protected:
  void ResetDictionary() { m_propertiesAffected.fill(false); }

 private:
  void Mark(Property property) { m_propertiesAffected[static_cast<int>(property)] = true; }

  float m_alpha = 1;
  float m_rotation = 0;
  int m_frame = 0;
  engine::Vector3 m_position{0, 0, 0};
  engine::Vector3 m_scale{0, 0, 0};
  float m_mask = 0;
  std::array<bool, kPropertyCount> m_propertiesAffected{};
};

}  // namespace Kestrova::ScriptedAnimations
