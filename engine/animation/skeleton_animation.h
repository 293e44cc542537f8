#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animated.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation_state.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

class Material;
class Sprite;

// A slot's attachment as drawn: its corners in world space, counter-clockwise from bottom-left.
struct SkeletonWorldQuad {
  std::string slotName;
  std::string attachmentName;
  std::shared_ptr<const Sprite> sprite;
  std::array<Vector3, 4> corners;
  Color color;
};

// An animated skeleton on a scene object. Built from `skeletonDataAsset` when first enabled (or by
// Initialize), with skin `initialSkinName` and, when `animationName` is set, that animation on track 0
// (looping when `loop`). Advanced in scaled frame time × `timeScale` after the frame's logic.
// Drawn as a renderer (sorted by sorting layer and order like sprites): `WorldQuads()` in slot draw
// order, each slot's attachment rectangle at its bone, through the object's transform and the skeleton
// data's scale, tinted by skeleton colour × slot colour (alpha included). A slot showing a sprite draws
// that sprite's pixels stretched over its quad; other attachments draw the tint alone.
class SkeletonAnimation : public Renderer, public Animated {
  ENGINE_BUILTIN_CLASS(SkeletonAnimation, Renderer)

 public:
  std::shared_ptr<SkeletonData> skeletonDataAsset;
  std::string initialSkinName = "default";
  std::string animationName;
  bool loop = true;
  float timeScale = 1;

  static void Describe(ComponentBuilder<SkeletonAnimation>& d) {
    d.Field("skeletonDataAsset", &SkeletonAnimation::skeletonDataAsset)
        .Field("initialSkinName", &SkeletonAnimation::initialSkinName)
        .Field("animationName", &SkeletonAnimation::animationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale);
  }

  // Builds skeleton and state anew from the data (when `overwrite` or not built yet). Without data the
  // component stays invalid and logs an error.
  void Initialize(bool overwrite = true);
  bool valid() const { return skeleton_ != nullptr; }
  Skeleton* skeleton() { return skeleton_.get(); }
  SkeletonAnimationState* state() { return state_.get(); }

  // The name of track 0's animation; setting it sets that animation on track 0 (looping when `loop`)
  // unless it already plays; an empty name clears track 0.
  std::string AnimationName() const;
  void SetAnimationName(const std::string& name);

  // Shortcuts to the state; null while invalid or for unknown names.
  std::shared_ptr<SkeletonTrackEntry> SetAnimation(int track, const std::string& name, bool loopIt);
  std::shared_ptr<SkeletonTrackEntry> AddAnimation(int track, const std::string& name, bool loopIt, float delay = 0);
  const SkeletonAnimationData* FindAnimation(const std::string& name) const;
  const SkeletonAnimationData* GetAnimation(int index) const;
  int animationCount() const;

  // Finds a slot; null when missing.
  SkeletonSlot* FindSlot(const std::string& slotName);
  bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
  bool ClearAttachment(const std::string& slotName) { return SetAttachment(slotName, ""); }
  // Shows a sprite in a slot in place of its attachment: the slot's current (else setup) placement
  // (centred there, the sprite's pivot is not used) with `size` in skeleton units, or without one the
  // sprite's own size in world units (its size ÷ the data's scale). False when the slot is missing.
  bool SetSlotSprite(const std::string& slotName, const std::string& attachmentName,
                     std::shared_ptr<const Sprite> sprite, const Vector2& size);
  bool SetSlotSprite(const std::string& slotName, const std::string& attachmentName,
                     std::shared_ptr<const Sprite> sprite);
  bool SetSkin(const std::string& skinName);
  void SetToSetupPose();

  Color color() const;
  void SetColor(const Color& c);
  void SetAlpha(float alpha);

  // The pose's box in the object's local units (skeleton units × data scale).
  Bounds GetLocalBounds() const;
  std::vector<SkeletonWorldQuad> WorldQuads() const;

  // The shared standard sprite material unless one was set.
  const std::shared_ptr<Material>& sharedMaterial() const;
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
  // The world box around every drawn quad.
  Bounds bounds() const override;
  void Render(RenderView& view) override;

  // Moves the animation on by `delta` seconds now (the frame step calls it with the frame time).
  void Update(float delta);
  void AdvanceAnimation(float deltaTime, long long frame) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::shared_ptr<const SkeletonData> builtFrom_;
  std::shared_ptr<Skeleton> skeleton_;
  std::shared_ptr<SkeletonAnimationState> state_;
  std::shared_ptr<Material> material_;
};

}  // namespace engine
