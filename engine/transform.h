/*
 * Declares the transform that belongs to one Object: local values are stored, world values are
 * worked out from them and the parents. Parent and child links live in the Object, so hierarchy
 * calls go through it. The world matrix is the one world value kept between calls.
 */
#pragma once

#include <string>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Object;

// World applies a move or turn along the world axes, Self along the object's own.
enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Object& object() const { return owner_; }
  Transform* parent() const;
  int childCount() const;
  Transform& GetChild(int index) const;
  // Finds a descendant by name or by a path "a/b/c" (inactive ones included).
  Transform* Find(const std::string& path) const;
  void SetParent(Transform* parent, bool worldPositionStays = true);

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  // Worked out from the quaternion, so the angles read back may differ from those set, for
  // instance after more than a full turn.
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  // World scale, ignoring any skew from rotated parents.
  Vector3 lossyScale() const;

  const Matrix4x4& localToWorldMatrix() const;
  // Inverts anew on each call; fetch it once when converting many points.
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

  Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }
  // Uses rotation only, so position and scale have no effect and the length is kept.
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return rotation().Inverse() * d; }

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& euler, Space space = Space::Self);
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Bumped whenever this transform or one of its parents changes (renderers and physics compare it).
  unsigned long long version() const;

 private:
  friend class Object;
  friend class Engine;
  friend class SceneBuilder;
  void MarkDirty();

  // A reference, so the transform must not outlive its object and cannot be assigned to another.
  Object& owner_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_ = Quaternion::Identity();
  Vector3 localScale_{1, 1, 1};
  // Holds a valid matrix only while worldDirty_ is false; mutable so that the const getter can
  // rebuild it.
  mutable Matrix4x4 world_ = Matrix4x4::Identity();
  mutable bool worldDirty_ = true;
  // Starts at 1, so a reader that remembers 0 sees a change at its first comparison.
  unsigned long long ownVersion_ = 1;
};

}  // namespace engine
