/*
 * Derives an object's world placement from its local values and its chain of parents, which it
 * reaches through the owning object. The local setters store a value and call MarkDirty, which
 * spreads through the subtree; the world matrix is then rebuilt at the next read. World setters
 * turn their input into local values and end in those same setters.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/scene.h"

namespace engine {

Transform* Transform::parent() const { return owner_.parent() ? &owner_.parent()->transform() : nullptr; }

int Transform::childCount() const { return owner_.childCount(); }

Transform& Transform::GetChild(int index) const { return owner_.GetChild(index)->transform(); }

Transform* Transform::Find(const std::string& path) const {
  Object* found = owner_.FindChild(path);
  return found ? &found->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_.SetParent(parent ? &parent->object() : nullptr, worldPositionStays);
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

void Transform::SetPosition(const Vector3& p) {
  Transform* up = parent();
  // Under an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as local (2, 0,
  // 0).
  SetLocalPosition(up ? up->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  Transform* up = parent();
  return up ? up->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  Transform* up = parent();
  // rotation() is parent times local, so the parent's inverse must stand on the left to cancel it.
  SetLocalRotation(up ? up->rotation().Inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
  Transform* up = parent();
  if (!up) return localScale_;
  const Vector3 s = up->lossyScale();
  return Vector3(s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z);
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* up = parent();
    // The parent refreshes its own stale matrix first, so one read repairs the whole chain above.
    world_ = up ? up->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

void Transform::Translate(const Vector3& delta, Space space) {
  // The Self delta is turned by the rotation but not scaled, so its length stays in world units.
  if (space == Space::World) SetPosition(position() + delta);
  else SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  const Quaternion q = Quaternion::Euler(euler);
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

int Transform::GetSiblingIndex() const {
  Object* up = owner_.parent();
  if (!up) {
    Scene* scene = owner_.scene();
    if (!scene) return 0;
    auto roots = scene->GetRootObjects();
    auto it = std::find(roots.begin(), roots.end(), &owner_);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  const auto& siblings = up->children();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &owner_) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  Object* up = owner_.parent();
  if (!up) return;
  auto& siblings = up->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::shared_ptr<Object>& o) { return o.get() == &owner_; });
  if (it == siblings.end()) return;
  // Holds a reference across the erase, which could otherwise drop the last one and destroy the
  // owner.
  auto self = *it;
  siblings.erase(it);
  // The index counts places after the removal: in A, B, C, moving A to 3 is clamped to 2 and gives
  // B, C, A.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, self);
}

void Transform::SetAsLastSibling() {
  Object* up = owner_.parent();
  if (up) SetSiblingIndex(up->childCount());
}

unsigned long long Transform::version() const { return ownVersion_; }

void Transform::MarkDirty() {
  worldDirty_ = true;
  ++ownVersion_;
  // Goes into children that are already dirty too, since their versions must also count this
  // change.
  for (const auto& child : owner_.children()) child->transform_.MarkDirty();
}

}  // namespace engine
