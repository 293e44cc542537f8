#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

// A bone's pose: local values and the 2D affine world transform computed from its parents
// (world point = [a b; c d] × local point + (worldX, worldY)).
struct SkeletonBone {
  const SkeletonBoneData* data = nullptr;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
  Vector2 LocalToWorld(const Vector2& p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }
};

struct SkeletonSlot {
  const SkeletonSlotData* data = nullptr;
  int bone = 0;
  Color color = Color::White();
  std::optional<SkeletonAttachment> attachment;
  const std::string& name() const { return data->name; }
};

// One slot's attachment rectangle posed by its bone, in skeleton space (before the skeleton's scale):
// corners counter-clockwise from bottom-left.
struct SkeletonQuad {
  int slot = 0;
  std::string slotName;
  std::string attachmentName;
  std::shared_ptr<const Sprite> sprite;
  std::array<Vector2, 4> corners;
  Color color;
};

// A posed instance of skeleton data: bones, slots in draw order with their current attachments, the
// skin attachments are looked up in (then the default skin), and a colour over every slot.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  std::vector<SkeletonBone>& bones() { return bones_; }
  std::vector<SkeletonSlot>& slots() { return slots_; }
  SkeletonBone* FindBone(const std::string& name);
  SkeletonSlot* FindSlot(const std::string& name);

  const SkeletonSkin* skin() const { return skin_; }
  // Switches skin (empty name: none, the default skin only); slots showing an attachment of the old
  // skin show the new skin's attachment of that name. False (and nothing changes) for an unknown skin.
  bool SetSkin(const std::string& skinName);
  // The attachment of that name for the slot from the skin, else the default skin; null when none.
  const SkeletonAttachment* GetAttachment(int slot, const std::string& attachmentName) const;
  // Shows the named attachment in the slot (empty name clears it). False when slot or attachment is unknown.
  bool SetAttachment(const std::string& slotName, const std::string& attachmentName);

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void UpdateWorldTransform();

  Color color = Color::White();
  float x = 0, y = 0;

  // Each slot with an attachment, in draw order.
  std::vector<SkeletonQuad> Quads() const;
  // The box around every attachment of the current pose; zero size when nothing shows.
  Rect GetBounds() const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<SkeletonBone> bones_;
  std::vector<SkeletonSlot> slots_;
  const SkeletonSkin* skin_ = nullptr;
};

}  // namespace engine
