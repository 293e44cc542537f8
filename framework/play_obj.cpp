/*
 * Carries a play object from creation to its per-frame update. OnCreate collects the components
 * beside it and applies smart images and status rules; OnFirstFrame adds missing colliders, takes
 * the logical transform from the scene object and hooks up the lock; OnFrame writes that transform
 * back. `m_position`, `m_scale` and `m_eulerAngles` are the source of truth from then on, so code
 * that moves the object changes them and not the scene transform. Animation and particle calls go
 * through lookups that find their controller on demand and do nothing without one.
 */
#include "framework/play_obj.h"

#include "animation/custom_animation.h"
#include "animation/particle_preset_controller.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/math/keyframe.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/transform.h"
#include "framework/audio_player_sounds.h"
#include "framework/lock_object.h"
#include "framework/play_obj_roles.h"
#include "framework/tool_lock.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT_AS(PlayObj, "Vantor.PlayObj");

void PlayObj::Describe(engine::ComponentBuilder<PlayObj>& d) {
  d.Field("startSound", &PlayObj::startSound)
      .Field("idleSound", &PlayObj::idleSound)
      .Field("clickSound", &PlayObj::clickSound)
      .Field("touchStartSound", &PlayObj::touchStartSound)
      .Field("touchEndSound", &PlayObj::touchEndSound)
      .Field("endSound", &PlayObj::endSound)
      .Field("toggleIdleSoundOnClick", &PlayObj::toggleIdleSoundOnClick);
  d.Field("subtype", &PlayObj::subtype)
      .Field("objectID", &PlayObj::objectID)
      .Field("imgID", &PlayObj::imgID)
      .Field("alignment", &PlayObj::alignment)
      .Field("sceneLink", &PlayObj::sceneLink)
      .Field("reloadSceneOnClick", &PlayObj::reloadSceneOnClick)
      .Field("isButton", &PlayObj::isButton)
      .Field("isGUIElement", &PlayObj::isGUIElement)
      .Field("tapThrough", &PlayObj::tapThrough)
      .Field("hideInPhoto", &PlayObj::hideInPhoto)
      .Field("isCloned", &PlayObj::isCloned)
      .Field("audioSource", &PlayObj::audioSource)
      .Field("visible", &PlayObj::visible)
      .Field("hiddenObject", &PlayObj::hiddenObject);
  d.Field("inputAllowed", &PlayObj::inputAllowed)
      .Field("touchTransferList", &PlayObj::touchTransferList)
      .Field("ShowOrHideOtherObjectsOnClick", &PlayObj::ShowOrHideOtherObjectsOnClick);
  d.Field("lockedWithAd", &PlayObj::lockedWithAd)
      .Field("lockedWithCoins", &PlayObj::lockedWithCoins)
      .Field("lockedWithLevel", &PlayObj::lockedWithLevel)
      .Field("lockIsConsumable", &PlayObj::lockIsConsumable)
      .Field("sceneLock", &PlayObj::sceneLock);
  d.Field("dontInitSmart", &PlayObj::dontInitSmart)
      .Field("smartObjectID", &PlayObj::smartObjectID)
      .Field("doNotApplySmartOffset", &PlayObj::doNotApplySmartOffset)
      .Field("drawIntoSmartByID", &PlayObj::drawIntoSmartByID)
      .Field("overrideSmartDraw", &PlayObj::overrideSmartDraw);
  d.Field("actionOnSceneCompleteSCENES", &PlayObj::actionOnSceneCompleteSCENES)
      .Field("actionOnSceneCompleteACTIONS", &PlayObj::actionOnSceneCompleteACTIONS)
      .Field("changeFrameOnScene", &PlayObj::changeFrameOnScene)
      .Field("changeFrameIndex", &PlayObj::changeFrameIndex)
      .Field("goToFirstFrameAfterMinutes", &PlayObj::goToFirstFrameAfterMinutes)
      .Field("loopInitAnimation", &PlayObj::loopInitAnimation);
  d.Field("imageChangeRules", &PlayObj::imageChangeRules)
      .Field("actionsOnStatusChange", &PlayObj::actionsOnStatusChange)
      .Field("showIfStatusIsOfSpecificValue", &PlayObj::showIfStatusIsOfSpecificValue)
      .Field("ImageChangeWhenStatusIsHigherThan", &PlayObj::ImageChangeWhenStatusIsHigherThan)
      .Field("setStatusBarAmountOnClick", &PlayObj::setStatusBarAmountOnClick)
      .Field("statusIncreaseOnCorrectAction", &PlayObj::statusIncreaseOnCorrectAction)
      .Field("payCoinsForStatusOnClick", &PlayObj::payCoinsForStatusOnClick);
  d.Field("PlayAnimationFromSpineACTION", &PlayObj::PlayAnimationFromSpineACTION)
      .Field("PlayAnimationFromSpineFRAME", &PlayObj::PlayAnimationFromSpineFRAME)
      .Field("PlayDBAnimationForOtherObjects", &PlayObj::PlayDBAnimationForOtherObjects);
  d.Field("animationSpeed", &PlayObj::animationSpeed).Field("amplitude", &PlayObj::amplitude);
  // OnFirstFrame passes "TryOpenSceneLink" to Invoke as a string, so the name here and the one
  // there must change together.
  d.Method("TryOpenSceneLink", &PlayObj::TryOpenSceneLink).Method("ReloadScene", &PlayObj::ReloadScene);
}

void PlayObj::OnCreate() {
  // The press spring: zero slope at every key.
  springCurve = engine::AnimationCurve(
      {engine::Keyframe(0, 0), engine::Keyframe(0.5f, 1.05f), engine::Keyframe(0.8f, 0.85f), engine::Keyframe(1, 1)});

  auto& self = object();
  if (auto* sprite = self.GetComponent<engine::SpriteRenderer>()) m_spriteRenderer = sprite->HandleAs<engine::SpriteRenderer>();
  for (auto* renderer : self.GetComponents<engine::Renderer>()) {
    // Sprite renderers are renderers too, so they are passed over; the first of another kind
    // counts as the mesh renderer.
    if (dynamic_cast<engine::SpriteRenderer*>(renderer)) continue;
    m_meshRenderer = renderer->HandleAs<engine::Renderer>();
    break;
  }
  if (sceneLock)
    if (auto* lockSprite = sceneLock->GetComponent<engine::SpriteRenderer>())
      sceneLockSprite = lockSprite->HandleAs<engine::SpriteRenderer>();
  if (auto* lock = self.GetComponent<ToolLock>()) toolLock = lock->HandleAs<ToolLock>();

  ActionWhenSceneIsCompleted();
  if (visible) InitSmart();
  for (const auto& rule : imageChangeRules) TryApplyImageChangeRule(rule);

  // With a position owner beside it and a parent above it, the object's position is left to them
  // while an animation runs; scale and rotation are still animated.
  disablePositionOverrideByAnimation = self.GetComponent<PlayObjPositionOwner>() != nullptr && self.parent() != nullptr;
  if (auto* custom = self.GetComponent<CustomAnimation>()) customAnimation = custom->HandleAs<CustomAnimation>();

  ShowHideOnStat();
  ChangeImageDependingOnStatusValue();
  if (visible) ShowOrHideByStatus();
}

void PlayObj::OnFirstFrame() {
  auto& self = object();
  if (visible) {
    if (auto* skeleton = self.GetComponent<engine::SkeletonAnimation>())
      skeletonAnimation = skeleton->HandleAs<engine::SkeletonAnimation>();
    // An object with a scene link needs a collider to be pressed. A mesh-drawn one gets a box, a
    // sprite one a polygon, the latter only if it has no collider yet.
    if (!sceneLink.empty()) {
      if (m_meshRenderer) {
        engine::Vector2 size(0, 0);
        if (auto* skeleton = skeletonAnimation.get(); skeleton && skeleton->valid()) {
          const engine::Bounds bounds = skeleton->GetLocalBounds();
          // Extents are half sizes, hence the doubling: (1.5, 2) becomes a box of 3 by 4. Without
          // a valid skeleton the size stays zero.
          size = engine::Vector2(bounds.extents.x * 2, bounds.extents.y * 2);
        }
        self.AddComponent<engine::BoxCollider2D>()->SetSize(size);
      } else if (!self.GetComponent<engine::Collider2D>()) {
        self.AddComponent<engine::PolygonCollider2D>();
      }
    }
    PlaySound(startSound, false, false);
    PlaySound(idleSound, false, idleSound && idleSound->loop);
  }

  // The logical transform starts where the scene object stands.
  auto& t = transform();
  // Must come before the first ApplyTransformValues, which writes these fields back and would
  // otherwise move the object to whatever they held. The position is in world space, the scale is
  // local.
  m_position = t.position();
  m_scale = t.localScale();
  m_eulerAngles = t.eulerAngles();
  m_logicalTransformTaken = true;

  SetAlignment(alignment);

  // The match is case-sensitive and may lie anywhere in the name: "btn_play" becomes a button,
  // "Btn_play" does not.
  if (self.name().find("btn") != std::string::npos) {
    isButton = true;
    // The default clip fills in only for a click sound that exists but has no clip. Without the
    // shared sounds object the clip stays null.
    if (clickSound && !clickSound->audioClip) {
      auto* sounds = AudioPlayerSounds::instance.get();
      clickSound->audioClip = sounds ? sounds->vantorClick : nullptr;
      clickSound->audioVoulme = 1;
    }
    if (auto* camera = engine::Camera::main()) {
      // Turns the world position into the camera's local space but keeps the depth. With an
      // unrotated, unscaled camera at (10, 0), a button at (12, 1, 5) gets (2, 1, 5).
      const engine::Vector3 local = camera->transform().InverseTransformPoint(m_position);
      m_position = engine::Vector3(local.x, local.y, m_position.z);
    }
    ApplyTransformValues();
    CarryFromNotch(nullptr);
  }

  TriggerEvent(Event::START);
  TriggerEvent(Event::IDLE);

  InitChangeFrame();

  // A lock that is already set is kept; the search runs only for an empty handle.
  if (!m_lock)
    if (auto* lock = self.GetComponentInChildren<LockObject>(true)) m_lock = lock->HandleAs<LockObject>();
  if (auto* lock = m_lock.get()) {
    // The lock keeps this callback and may outlive the play object, so it captures a handle and
    // checks it instead of holding `this`.
    auto me = HandleAs<PlayObj>();
    lock->onUnlock.push_back([me]() {
      auto* obj = me.get();
      if (!obj) return;
      obj->TriggerEvent(Event::CLICK);
      // The click event goes out at once, while the link opens after a delay of 0.65, which leaves
      // time for the reaction to the click.
      if (!obj->sceneLink.empty()) obj->Invoke("TryOpenSceneLink", 0.65f);
    });
  }

  // Comes after the colliders were added above; run earlier, it could not switch those off.
  if (tapThrough) EnableColliders(false);
  // Replaces any handler `onClick` held before.
  if (reloadSceneOnClick) onClick = [this]() { ReloadScene(); };
}

// The lock is updated second so that it can follow the position written in this same frame.
void PlayObj::OnFrame() {
  ApplyTransformValues();
  if (auto* lock = toolLock.get()) lock->UpdatePosition();
}

// A found controller is cached in the handle. While the handle is empty each call searches again,
// so a controller added later is still picked up.
bool PlayObj::hasAnimator() {
  if (m_animationController) return true;
  if (auto* controller = object().GetComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>())
    m_animationController = controller->HandleAs<Kestrova::ScriptedAnimations::ScriptedAnimationController>();
  m_hasAnimator = static_cast<bool>(m_animationController);
  return m_hasAnimator;
}

// Does not search, so the result may be null; the callers here ask hasAnimator first.
Kestrova::ScriptedAnimations::ScriptedAnimationController* PlayObj::scriptedAnimator() const {
  return m_animationController.get();
}

void PlayObj::PlaySlotAnimation(Event slot) {
  if (hasAnimator()) scriptedAnimator()->PlayAnimationSlot(slot);
}

void PlayObj::StopSlotAnimation(Event slot) {
  if (hasAnimator()) scriptedAnimator()->StopAnimationSlot(slot);
}

void PlayObj::PauseSlotAnimation(Event slot) {
  if (hasAnimator()) scriptedAnimator()->PauseAnimationSlot(slot);
}

void PlayObj::ResumeSlotAnimation(Event slot) {
  if (hasAnimator()) scriptedAnimator()->ResumeAnimationSlot(slot);
}

// Without an animator the answer is 100, so that code waiting for the animation to finish does not
// wait for ever.
int PlayObj::AnimationSlotCompletedPercentage(Event slot) {
  return hasAnimator() ? scriptedAnimator()->GetAnimationSlotCompletedPercentage(slot) : 100;
}

bool PlayObj::HasAnimationSlot(Event key) { return hasAnimator() && scriptedAnimator()->GetAnimationSlot(key); }

// The cached answer counts only while the handle is still alive; otherwise the component is looked
// up again and both fields are renewed, also to null.
bool PlayObj::hasParticleController() {
  if (m_hasParticleController && m_particleController) return true;
  auto* controller = object().GetComponent<Kestrova::Particles::ParticlePresetController>();
  m_particleController =
      controller ? controller->HandleAs<Kestrova::Particles::ParticlePresetController>() : nullptr;
  m_hasParticleController = controller != nullptr;
  return m_hasParticleController;
}

void PlayObj::PlayParticle(Event key) {
  if (hasParticleController()) m_particleController->PlaySlot(key);
}

void PlayObj::StopParticle(Event key) {
  if (hasParticleController()) m_particleController->StopSlot(key);
}

void PlayObj::LoopParticle(Event key) {
  if (hasParticleController()) m_particleController->LoopSlot(key);
}

// False as well when the controller, the slot or its emitter is absent.
bool PlayObj::ParticleIsPlaying(Event key) {
  if (!hasParticleController()) return false;
  const Kestrova::Particles::ParticleSlot* slot = m_particleController->GetSlot(key);
  const ParticlesController* emitter = slot ? slot->particlesController() : nullptr;
  return emitter != nullptr && emitter->isPlaying;
}

// Writes the logical transform to the scene object, adding the animation's values if there is an
// animator. The logical fields are only read, so animation offsets never pile up from frame to
// frame.
void PlayObj::ApplyTransformValues() {
  auto& t = transform();
  if (!hasAnimator()) {
    t.SetPosition(m_position);
    t.SetLocalScale(m_scale);
    t.SetEulerAngles(m_eulerAngles);
    // Overrides the world position set above: a GUI element uses its logical x and y as local
    // coordinates, at a fixed depth of 1.
    if (isGUIElement) t.SetLocalPosition(engine::Vector3(m_position.x, m_position.y, 1));
    return;
  }
  auto* controller = scriptedAnimator();
  const std::int64_t frame = engine::GetTime().frameCount;
  // OnFirstFrame can call this as well as OnFrame, so the frame number makes the animation advance
  // once per frame; further calls reuse its data.
  if (m_animatedFrame != frame) {
    m_animatedFrame = frame;
    controller->Animate();
  }
  const auto& data = controller->frameData();
  const engine::Vector3 position = m_position + data.position();
  if (!disablePositionOverrideByAnimation) t.SetPosition(position);
  const engine::Vector3& s = data.scale();
  // The animated scale is a relative change: with a logical scale of 2, a value of 0.1 gives 2.2,
  // 0 leaves 2 and -1 gives 0.
  t.SetLocalScale(engine::Vector3(m_scale.x + m_scale.x * s.x, m_scale.y + m_scale.y * s.y, m_scale.z + m_scale.z * s.z));
  // Only z is animated: 30 degrees plus an animated 15 gives 45.
  t.SetEulerAngles(engine::Vector3(m_eulerAngles.x, m_eulerAngles.y, m_eulerAngles.z + data.rotation()));
  // Here the local z is the logical depth plus the animation's, not the fixed 1 used without an
  // animator.
  if (isGUIElement) t.SetLocalPosition(position);
}

}  // namespace Vantor
