/*
 * Holds the live pose of a skeleton and turns it into coloured quads to draw. Bones and slots are
 * created from the shared SkeletonData and point back into it, so data_ must outlive them. Changes
 * to the pose reach the quads only after UpdateWorldTransform, which derives the bones' world
 * matrices that Quads reads; GetBounds in turn is built on Quads.
 */
#include "engine/animation/skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  for (const auto& b : data_->bones) {
    SkeletonBone bone;
    bone.data = &b;
    bone.parent = b.parent;
    bones_.push_back(bone);
  }
  for (const auto& s : data_->slots) {
    SkeletonSlot slot;
    slot.data = &s;
    slot.bone = s.bone;
    slots_.push_back(std::move(slot));
  }
  // The local pose has to be set first, as the world transform is computed from it.
  SetToSetupPose();
  UpdateWorldTransform();
}

SkeletonBone* Skeleton::FindBone(const std::string& name) {
  for (auto& b : bones_)
    if (b.data->name == name) return &b;
  return nullptr;
}

SkeletonSlot* Skeleton::FindSlot(const std::string& name) {
  for (auto& s : slots_)
    if (s.data->name == name) return &s;
  return nullptr;
}

// An empty name removes the skin, leaving the default one; an unknown name changes nothing and
// returns false.
bool Skeleton::SetSkin(const std::string& skinName) {
  const SkeletonSkin* next = nullptr;
  if (!skinName.empty()) {
    next = data_->FindSkin(skinName);
    if (!next) return false;
  }
  // Must be set before the loop, because GetAttachment searches skin_ first. An attachment found
  // in neither the new skin nor the default one stays as it was.
  skin_ = next;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    auto& slot = slots_[i];
    if (!slot.attachment || slot.attachment->sprite) continue;  // nothing shown, or a picture set by code
    if (const SkeletonAttachment* a = GetAttachment(static_cast<int>(i), slot.attachment->name)) slot.attachment = *a;
  }
  return true;
}

const SkeletonAttachment* Skeleton::GetAttachment(int slot, const std::string& attachmentName) const {
  if (skin_)
    if (const SkeletonAttachment* a = skin_->Find(slot, attachmentName)) return a;
  if (const SkeletonSkin* d = data_->defaultSkin()) return d->Find(slot, attachmentName);
  return nullptr;
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
  const int index = data_->FindSlot(slotName);
  if (index < 0) return false;
  // An empty name hides the slot, whereas an unknown one returns false and leaves it as it is.
  if (attachmentName.empty()) {
    slots_[index].attachment.reset();
    return true;
  }
  const SkeletonAttachment* a = GetAttachment(index, attachmentName);
  if (!a) return false;
  slots_[index].attachment = *a;
  return true;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (auto& b : bones_) {
    b.x = b.data->x;
    b.y = b.data->y;
    b.rotation = b.data->rotation;
    b.scaleX = b.data->scaleX;
    b.scaleY = b.data->scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    auto& slot = slots_[i];
    slot.color = slot.data->color;
    // This also clears a picture set by code, and the slot stays empty if the setup attachment is
    // not found in the skins.
    slot.attachment.reset();
    if (!slot.data->attachment.empty())
      if (const SkeletonAttachment* a = GetAttachment(static_cast<int>(i), slot.data->attachment)) slot.attachment = *a;
  }
}

// Parents must stand before their children in the list, since a child reads its parent's matrix
// from this same pass; a later parent would still hold the previous call's values.
void Skeleton::UpdateWorldTransform() {
  for (auto& b : bones_) {
    const float r = b.rotation * kDegToRad;
    const float la = std::cos(r) * b.scaleX, lb = -std::sin(r) * b.scaleY;
    const float lc = std::sin(r) * b.scaleX, ld = std::cos(r) * b.scaleY;
    if (b.parent < 0) {
      b.a = la, b.b = lb, b.c = lc, b.d = ld;
      // The skeleton's own position is added to root bones only; the others inherit it through
      // their parents.
      b.worldX = b.x + x;
      b.worldY = b.y + y;
    } else {
      const SkeletonBone& p = bones_[b.parent];
      b.a = p.a * la + p.b * lc;
      b.b = p.a * lb + p.b * ld;
      b.c = p.c * la + p.d * lc;
      b.d = p.c * lb + p.d * ld;
      // The child's offset is turned and scaled by the parent: with a parent at (10, 0) rotated 90
      // degrees at scale 1, an offset of (5, 0) lands at (10, 5).
      b.worldX = p.a * b.x + p.b * b.y + p.worldX;
      b.worldY = p.c * b.x + p.d * b.y + p.worldY;
    }
  }
}

// Quads come out in slot order, with empty slots left out, so a quad's position in the list can
// differ from its `slot` index.
std::vector<SkeletonQuad> Skeleton::Quads() const {
  std::vector<SkeletonQuad> out;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const SkeletonSlot& slot = slots_[i];
    if (!slot.attachment) continue;
    const SkeletonAttachment& a = *slot.attachment;
    const SkeletonBone& bone = bones_[slot.bone];
    const float r = a.rotation * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    // Half sizes centre the quad on the attachment's origin: width 4 at scale 0.5 gives corners at
    // -1 and 1.
    const float hw = a.width * a.scaleX * 0.5f, hh = a.height * a.scaleY * 0.5f;
    const Vector2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    SkeletonQuad quad;
    quad.slot = static_cast<int>(i);
    quad.slotName = slot.data->name;
    quad.attachmentName = a.name;
    quad.sprite = a.sprite;
    quad.color = color * slot.color;
    for (int k = 0; k < 4; ++k) {
      // The corner is rotated and then offset within the bone's space before the bone carries it
      // to the world; offsetting first would swing the attachment around the bone.
      const Vector2 p(local[k].x * cs - local[k].y * sn + a.x, local[k].x * sn + local[k].y * cs + a.y);
      quad.corners[k] = bone.LocalToWorld(p);
    }
    out.push_back(std::move(quad));
  }
  return out;
}

Rect Skeleton::GetBounds() const {
  float minX = std::numeric_limits<float>::max(), minY = minX;
  // lowest() is the most negative float, while min() is the smallest positive one and would give
  // wrong bounds for corners that are all negative.
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  const auto quads = Quads();
  // Without quads the limits would stay inverted, so an empty rectangle at the origin is returned.
  if (quads.empty()) return Rect(0, 0, 0, 0);
  for (const auto& q : quads)
    for (const auto& p : q.corners) {
      minX = std::min(minX, p.x), minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
  return Rect::MinMaxRect(minX, minY, maxX, maxY);
}

}  // namespace engine
