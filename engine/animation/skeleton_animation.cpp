#include "engine/animation/skeleton_animation.h"

#include <algorithm>

#include "engine/animation/animation_module.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SkeletonAnimation);

void SkeletonAnimation::Initialize(bool overwrite) {
  if (valid() && !overwrite && builtFrom_ == skeletonDataAsset) return;
  skeleton_.reset();
  state_.reset();
  builtFrom_ = skeletonDataAsset;
  if (!skeletonDataAsset) {
    Engine::Current().log().Error("SkeletonAnimation on '" + name() + "': no skeleton data");
    return;
  }
  skeleton_ = std::make_shared<Skeleton>(skeletonDataAsset);
  state_ = std::make_shared<SkeletonAnimationState>(skeletonDataAsset);
  state_->SetFrameClock(&AnimationModule::CurrentFrame);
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

std::string SkeletonAnimation::AnimationName() const {
  if (!state_) return animationName;
  auto entry = state_->GetCurrent(0);
  return entry ? entry->animation->name : std::string();
}

void SkeletonAnimation::SetAnimationName(const std::string& value) {
  animationName = value;
  if (!state_) return;
  if (value.empty()) {
    state_->ClearTrack(0);
    return;
  }
  auto entry = state_->GetCurrent(0);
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

bool SkeletonAnimation::SetSlotRegion(const std::string& slotName, const std::string& attachmentName,
                                      std::shared_ptr<const void> region, const Vector2& size) {
  SkeletonSlot* slot = FindSlot(slotName);
  if (!slot) return false;
  SkeletonAttachment attachment;
  if (slot->attachment) attachment = *slot->attachment;
  else if (const SkeletonAttachment* setup = skeleton_->GetAttachment(skeleton_->data().FindSlot(slotName), slot->data->attachment))
    attachment = *setup;
  attachment.name = attachmentName;
  attachment.width = size.x;
  attachment.height = size.y;
  attachment.scaleX = attachment.scaleY = 1;
  attachment.region = std::move(region);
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
    w.region = q.region;
    w.color = q.color;
    for (int k = 0; k < 4; ++k) w.corners[k] = world.MultiplyPoint3x4(Vector3(q.corners[k].x * s, q.corners[k].y * s, 0));
    out.push_back(std::move(w));
  }
  return out;
}

void SkeletonAnimation::Update(float delta) {
  auto state = state_;  // callbacks may initialise anew
  if (!state) return;
  state->Update(delta * timeScale);
  if (!skeleton_ || state != state_) return;
  state->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::AdvanceAnimation(float deltaTime, long long frame) { Update(deltaTime); }

void SkeletonAnimation::OnEnabled() {
  Engine::Current().GetModule<AnimationModule>().Add(*this);
  if (!valid() && skeletonDataAsset) Initialize(false);
}

void SkeletonAnimation::OnDisabled() {
  if (auto* m = Engine::Current().FindModule<AnimationModule>()) m->Drop(*this);
}

}  // namespace engine
