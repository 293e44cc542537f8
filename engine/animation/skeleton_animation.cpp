/*
 * Plays a skeleton on a scene object and draws it. Initialize builds the pose and the track state
 * from the same data asset, and methods that need them return early or give a neutral value while
 * they are missing. Update works in a fixed order: advance the state, apply the attachment keys it
 * passed to the skeleton, then recompute the bones' world transforms. Render and bounds both read
 * that pose through WorldQuads, which applies the data's scale and the object's matrix, so the
 * drawn shape and its box agree.
 */
#include "engine/animation/skeleton_animation.h"

#include <algorithm>

#include "engine/animation/animation_module.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/color_bytes.h"
#include "engine/render/material.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_view.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SkeletonAnimation);

void SkeletonAnimation::Initialize(bool overwrite) {
  // Without `overwrite` the existing pose is kept as long as it came from the same asset; a
  // different asset forces a rebuild.
  if (valid() && !overwrite && builtFrom_ == skeletonDataAsset) return;
  // Both are dropped before the data check, so a component that has lost its data ends up invalid
  // instead of posing the old skeleton.
  skeleton_.reset();
  state_.reset();
  builtFrom_ = skeletonDataAsset;
  if (!skeletonDataAsset) {
    Engine::Current().log().Error("SkeletonAnimation on '" + name() + "': no skeleton data");
    return;
  }
  skeleton_ = std::make_shared<Skeleton>(skeletonDataAsset);
  state_ = std::make_shared<SkeletonAnimationState>(skeletonDataAsset);
  // The state stamps new entries with this frame number and does not advance them in an Update of
  // the same frame.
  state_->SetFrameClock(&AnimationModule::CurrentFrame);
  // "default" is not requested by name because attachment lookup falls back to the default skin
  // anyway. An unknown skin is just a warning, and the build carries on.
  if (!initialSkinName.empty() && initialSkinName != "default" && !skeleton_->SetSkin(initialSkinName))
    Engine::Current().log().Warning("SkeletonAnimation on '" + name() + "': no skin '" + initialSkinName + "'");
  skeleton_->SetSlotsToSetupPose();
  skeleton_->UpdateWorldTransform();
  if (!animationName.empty()) {
    if (!state_->SetAnimation(0, animationName, loop))
      Engine::Current().log().Warning("SkeletonAnimation on '" + name() + "': no animation '" + animationName + "'");
    state_->Apply(*skeleton_);
  }
}

// Before the build this is the configured field; afterwards it is what track 0 holds, which can be
// nothing even while the field still has a name.
std::string SkeletonAnimation::AnimationName() const {
  if (!state_) return animationName;
  auto entry = state_->GetCurrent(0);
  return entry ? entry->animation->name : std::string();
}

void SkeletonAnimation::SetAnimationName(const std::string& value) {
  // Stored even without a state, so that a later Initialize starts this animation.
  animationName = value;
  if (!state_) return;
  if (value.empty()) {
    state_->ClearTrack(0);
    return;
  }
  auto entry = state_->GetCurrent(0);
  // Compares names alone, so a non-looping animation that has run to its end is not restarted by
  // setting it again.
  if (entry && entry->animation->name == value) return;
  SetAnimation(0, value, loop);
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& animation, bool loopIt) {
  if (!state_) return nullptr;
  auto entry = state_->SetAnimation(track, animation, loopIt);
  if (!entry) Engine::Current().log().Warning("SkeletonAnimation on '" + name() + "': no animation '" + animation + "'");
  return entry;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& animation, bool loopIt,
                                                                    float delay) {
  if (!state_) return nullptr;
  auto entry = state_->AddAnimation(track, animation, loopIt, delay);
  if (!entry) Engine::Current().log().Warning("SkeletonAnimation on '" + name() + "': no animation '" + animation + "'");
  return entry;
}

const SkeletonAnimationData* SkeletonAnimation::FindAnimation(const std::string& animation) const {
  return skeletonDataAsset ? skeletonDataAsset->FindAnimation(animation) : nullptr;
}

const SkeletonAnimationData* SkeletonAnimation::GetAnimation(int index) const {
  if (!skeletonDataAsset || index < 0 || index >= animationCount()) return nullptr;
  return &skeletonDataAsset->animations[index];
}

int SkeletonAnimation::animationCount() const {
  return skeletonDataAsset ? static_cast<int>(skeletonDataAsset->animations.size()) : 0;
}

SkeletonSlot* SkeletonAnimation::FindSlot(const std::string& slotName) {
  return skeleton_ ? skeleton_->FindSlot(slotName) : nullptr;
}

bool SkeletonAnimation::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
  return skeleton_ && skeleton_->SetAttachment(slotName, attachmentName);
}

bool SkeletonAnimation::SetSlotSprite(const std::string& slotName, const std::string& attachmentName,
                                      std::shared_ptr<const Sprite> sprite) {
  // The division cancels the scale that WorldQuads multiplies in: a sprite 2 units wide with data
  // scale 0.01 gets width 200 and comes out 2 wide again. A scale of 0 or less counts as 1, which
  // avoids dividing by zero.
  const float s = skeletonDataAsset && skeletonDataAsset->scale > 0 ? skeletonDataAsset->scale : 1.0f;
  const Vector2 size = sprite ? sprite->size() : Vector2(0, 0);
  return SetSlotSprite(slotName, attachmentName, std::move(sprite), Vector2(size.x / s, size.y / s));
}

bool SkeletonAnimation::SetSlotSprite(const std::string& slotName, const std::string& attachmentName,
                                      std::shared_ptr<const Sprite> sprite, const Vector2& size) {
  SkeletonSlot* slot = FindSlot(slotName);
  if (!slot) return false;
  SkeletonAttachment attachment;
  // Starts from a copy, so the skin's own attachment stays as it is. FindSlot having succeeded
  // means skeleton_ is set for the setup lookup.
  if (slot->attachment) attachment = *slot->attachment;
  else if (const SkeletonAttachment* setup = skeleton_->GetAttachment(skeleton_->data().FindSlot(slotName), slot->data->attachment))
    attachment = *setup;
  attachment.name = attachmentName;
  attachment.width = size.x;
  attachment.height = size.y;
  // The given size is final; keeping the old attachment's scale would stretch the sprite a second
  // time.
  attachment.scaleX = attachment.scaleY = 1;
  attachment.sprite = std::move(sprite);
  // The sprite lives in this slot and not in a skin, so a later attachment key or SetAttachment on
  // the slot replaces it.
  slot->attachment = std::move(attachment);
  return true;
}

bool SkeletonAnimation::SetSkin(const std::string& skinName) { return skeleton_ && skeleton_->SetSkin(skinName); }

void SkeletonAnimation::SetToSetupPose() {
  if (!skeleton_) return;
  skeleton_->SetToSetupPose();
  skeleton_->UpdateWorldTransform();
}

Color SkeletonAnimation::color() const { return skeleton_ ? skeleton_->color : Color::White(); }
// The colour is held by the skeleton, so one set before the build is dropped, and a rebuild starts
// again from white.
void SkeletonAnimation::SetColor(const Color& c) {
  if (skeleton_) skeleton_->color = c;
}
void SkeletonAnimation::SetAlpha(float alpha) {
  if (skeleton_) skeleton_->color.a = alpha;
}

Bounds SkeletonAnimation::GetLocalBounds() const {
  if (!skeleton_) return Bounds();
  const Rect r = skeleton_->GetBounds();
  const float s = skeletonDataAsset ? skeletonDataAsset->scale : 1.0f;
  return Bounds(Vector3(r.center().x * s, r.center().y * s, 0), Vector3(r.width * s, r.height * s, 0));
}

std::vector<SkeletonWorldQuad> SkeletonAnimation::WorldQuads() const {
  std::vector<SkeletonWorldQuad> out;
  if (!skeleton_) return out;
  const float s = skeletonDataAsset ? skeletonDataAsset->scale : 1.0f;
  const Matrix4x4& world = transform().localToWorldMatrix();
  for (auto& q : skeleton_->Quads()) {
    SkeletonWorldQuad w;
    w.slotName = q.slotName;
    w.attachmentName = q.attachmentName;
    w.sprite = q.sprite;
    w.color = q.color;
    // The data scale comes before the object's matrix: with scale 0.01 the corner (100, 50)
    // becomes (1, 0.5) in local units and is then placed in the world.
    for (int k = 0; k < 4; ++k) w.corners[k] = world.MultiplyPoint3x4(Vector3(q.corners[k].x * s, q.corners[k].y * s, 0));
    out.push_back(std::move(w));
  }
  return out;
}

const std::shared_ptr<Material>& SkeletonAnimation::sharedMaterial() const {
  // One material, made on first use, is shared by the components that have none of their own, so a
  // change to it shows on all of them.
  static const std::shared_ptr<Material> standard = std::make_shared<Material>("Sprites/Default");
  return material_ ? material_ : standard;
}

Bounds SkeletonAnimation::bounds() const {
  const auto quads = WorldQuads();
  if (quads.empty()) return Bounds(transform().position(), Vector3(0, 0, 0));
  // Starts at a real corner; growing from a default box could pull in the world origin.
  Bounds out(quads[0].corners[0], Vector3(0, 0, 0));
  for (const auto& q : quads)
    for (const Vector3& p : q.corners) out.Encapsulate(p);
  return out;
}

void SkeletonAnimation::Render(RenderView& view) {
  if (!skeleton_ || !view.list) return;
  const Material& material = *sharedMaterial();
  for (const SkeletonWorldQuad& q : WorldQuads()) {
    const Texture* texture = q.sprite ? q.sprite->texture().get() : nullptr;
    const RasterState state = Rasterizer::StateFor(material, texture);
    if (!state.shader) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // The sprite's rectangle is divided by the texture size: x 32 and width 64 in a texture 128
    // wide give u from 0.25 to 0.75. Without a usable texture the full 0 to 1 range stays.
    if (q.sprite && texture && texture->width() > 0 && texture->height() > 0) {
      const Rect& r = q.sprite->rect();
      const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
      u0 = r.x / tw, u1 = (r.x + r.width) / tw;
      v0 = r.y / th, v1 = (r.y + r.height) / th;
    }
    // Listed in the order of the quad's corners, counter-clockwise from bottom-left, so each
    // corner gets its matching texture coordinate.
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    RasterVertex v[4];
    for (int k = 0; k < 4; ++k) {
      const Vector3 p = view.worldToPixels.MultiplyPoint3x4(q.corners[k]);
      v[k].x = p.x;
      v[k].y = p.y;
      v[k].u = us[k];
      v[k].v = vs[k];
      v[k].color = ToColor32(q.color);
    }
    // The two triangles share the diagonal from corner 0 to corner 2.
    view.list->Add(v[0], v[1], v[2], state);
    view.list->Add(v[0], v[2], v[3], state);
  }
}

void SkeletonAnimation::Update(float delta) {
  auto state = state_;  // callbacks may initialise anew
  if (!state) return;
  state->Update(delta * timeScale);
  // If a callback rebuilt the component, the old state must not apply its keys to the new
  // skeleton. The local pointer keeps that old state alive until its Update has returned.
  if (!skeleton_ || state != state_) return;
  state->Apply(*skeleton_);
  // Apply changes slots, not bones; this step makes bone values edited by other code take effect.
  skeleton_->UpdateWorldTransform();
}

// The frame number is not needed here, as the state reads it through the clock set in Initialize.
void SkeletonAnimation::AdvanceAnimation(float deltaTime, long long frame) { Update(deltaTime); }

void SkeletonAnimation::OnEnabled() {
  Renderer::OnEnabled();
  Engine::Current().GetModule<AnimationModule>().Add(*this);
  // Re-enabling keeps an existing pose and its track times. The data check keeps an empty
  // component from logging an error.
  if (!valid() && skeletonDataAsset) Initialize(false);
}

void SkeletonAnimation::OnDisabled() {
  Renderer::OnDisabled();
  if (auto* m = Engine::Current().FindModule<AnimationModule>()) m->Drop(*this);
}

}  // namespace engine
