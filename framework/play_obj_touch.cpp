// PlayObj: pointer handling, the press spring, visibility, alignment, cutouts, sounds and the rules a
// click runs.
#include <algorithm>
#include <cmath>

#include "club/screens/subscription_loading_controller.h"
#include "core/subscription_button_placement.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "framework/audio_player.h"
#include "framework/audio_player_sounds.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"
#include "framework/lock_object.h"
#include "framework/play_obj.h"
#include "framework/status_bar_controller.h"

namespace Vantor {

using OtherAction = PlayObj::PlayDBAnimationForOtherObject::Action;

namespace {
// Starts the named animation once on track 0. The mix is set to 0 first, so there is no blend from
// the previous pose, and it stays 0 on that state afterwards. An empty name leaves the skeleton as
// it is.
void SetOn(engine::SkeletonAnimation& skeleton, const std::string& name) {
  if (name.empty() || !skeleton.state()) return;
  skeleton.state()->defaultMix = 0;
  skeleton.SetAnimation(0, name, false);
}
// Adds a looping animation behind whatever track 0 is playing, so it follows SetOn without cutting
// it off.
void QueueOn(engine::SkeletonAnimation& skeleton, const std::string& name) {
  if (name.empty() || !skeleton.state()) return;
  skeleton.state()->defaultMix = 0;
  skeleton.AddAnimation(0, name, true, 0);
}
}  // namespace

// ---- Pointer handlers ----

void PlayObj::OnPointerDown(engine::PointerEventData&) {
  // PopupGetCoins sets this flag to true again once it has closed. Until then presses, releases
  // and clicks are dropped here.
  if (!inputAllowed) return;
  touchDistance = 0;
  TriggerEvent(Event::TOUCH_START);
  PlayParticle(Event::HOLD);
  dragging = true;
}

// The count starts again here, so movement reported before the drag began does not count against
// the tap.
void PlayObj::OnBeginDrag(engine::PointerEventData&) {
  touchDistance = 0;
  PlaySpineAnimationForOtherObject(OtherAction::Touch_Start, "", false);
}

void PlayObj::OnDrag(engine::PointerEventData& event) {
  // Adds up the path travelled, not the distance from the start: 30 pixels right and 30 back make
  // 60, although the pointer ends where it began.
  touchDistance += std::fabs(event.delta.x) + std::fabs(event.delta.y);
}

void PlayObj::OnPointerUp(engine::PointerEventData&) {
  if (!inputAllowed) return;
  TriggerEvent(Event::TOUCH_END);
  StopParticle(Event::HOLD);
  dragging = false;
}

// Runs the checks from cheapest to most binding: input, drag distance, scene lock, object lock,
// payment. Each can end the click, and the sounds, events and links come after them all. On a
// screen 1080 high the drag limit is 108, so a distance of 108 is still a tap and 109 is not.
void PlayObj::OnPointerClick(engine::PointerEventData& event) {
  if (!inputAllowed) return;
  // Dragged further than a tenth of the screen height: not a tap.
  if (touchDistance > static_cast<float>(engine::GetScreen().height / 10)) return;

  // The scene lock uses up the click even when no subscription controller is found, because the
  // return stands outside the inner check.
  if (sceneLock && sceneLockSprite && sceneLockSprite->enabled()) {
    if (auto* club = engine::Engine::Current().FindComponentOfType<Kestrova::Subscription::SubscriptionLoadingController>())
      club->TryToOpenSubscriptionScene(true, nullptr, nullptr, Kestrova::SubscriptionButtonPlacement::none,
                                       "");
    return;
  }
  // Searched for on the first click that gets this far and then kept. An object without a lock
  // searches again on each such click.
  if (!m_lock)
    if (auto* lock = object().GetComponentInChildren<LockObject>(true)) m_lock = lock->HandleAs<LockObject>();
  // The click that tries to unlock does nothing else, whatever the outcome; the object's own
  // action needs another click.
  if (auto* lock = m_lock.get(); lock && lock->isLocked()) {
    lock->TryUnlock();
    return;
  }
  // Payment comes before every effect below, so a click that could not be paid makes no sound,
  // opens no scene and calls no handler.
  if (!PayCoinsForStatusOnClick()) return;

  if (toggleIdleSoundOnClick && idleSound && idleSound->source) PauseIdleSound();

  // A click sound with a clip takes precedence. If the object is not drawn it stays silent and
  // does not fall back to the touch sound, which is used only when there is no click clip and has
  // no such check.
  if (clickSound && clickSound->audioClip) {
    const auto* sprite = m_spriteRenderer.get();
    const auto* mesh = m_meshRenderer.get();
    // A hidden or fully transparent sprite does not sound; the mesh renderer still may.
    const bool drawn = (sprite && sprite->enabled() && sprite->color.a != 0) || (mesh && mesh->enabled());
    if (drawn) PlaySound(clickSound, true, false);
  } else if (touchStartSound && touchStartSound->audioClip) {
    PlaySound(touchStartSound, true, false);
  }

  TriggerEvent(Event::CLICK);
  LoadSceneLink();
  if (onClick) onClick();
  // Each target runs the whole click handler with its own input flag, drag distance, locks and
  // payment. The lists must not lead back to this object, since nothing here ends such a circle.
  for (auto& other : touchTransferList)
    if (auto* target = other.get()) target->OnPointerClick(event);
  // Click entries get their turn only when no touch-start entry found its target.
  if (!PlaySpineAnimationForOtherObject(OtherAction::Touch_Start, "", false))
    PlaySpineAnimationForOtherObject(OtherAction::Click, "", false);
  ShowOrHideOtherObject();
  SetStatusAmountOnClick();
}

// ---- Press spring ----

void PlayObj::OnLateFrame() {
  const float dt = engine::GetTime().deltaTime;
  // Time runs up while pressed and down after release, held between 0 and 1. With a speed of 4 and
  // a frame of 0.05 seconds it moves by 0.2, so a full press takes five frames.
  animationTime += (isTouching ? 1.0f : -1.0f) * dt * animationSpeed;
  animationTime = std::clamp(animationTime, 0.0f, 1.0f);
  // The release follows the curve turned around: at time 0.3 it gives 1 minus the curve's value at
  // 0.7. Both directions therefore share one curve, and a press can turn into a release at any
  // point.
  const float target =
      isTouching ? springCurve.Evaluate(animationTime) : 1.0f - springCurve.Evaluate(1.0f - animationTime);
  auto& t = transform();
  engine::Vector3 scaleNow = t.localScale();
  const float half = 0.5f * lastScale;
  scaleNow = engine::Vector3(scaleNow.x - half, scaleNow.y - half, scaleNow.z - half);
  // Smooths the way to the target over about 0.02 seconds without a speed limit. The velocity is
  // kept between frames and must not be reset while the spring is moving.
  clickScale = engine::Mathf::SmoothDamp(clickScale, target * amplitude, scaleVelocity, 0.02f,
                                         std::numeric_limits<float>::infinity(), dt);
  t.SetLocalScale(engine::Vector3(scaleNow.x + clickScale, scaleNow.y + clickScale, scaleNow.z + clickScale));
  lastScale = clickScale;
}

// ---- Visibility and colliders ----

void PlayObj::SetVisible(bool value) {
  visible = value;
  // The mesh renderer is switched only when there is no sprite renderer.
  if (auto* sprite = m_spriteRenderer.get())
    sprite->SetEnabled(value);
  else if (auto* mesh = m_meshRenderer.get())
    mesh->SetEnabled(value);
  // The whole object goes active or inactive too, so hiding reaches further than the renderer.
  object().SetActive(value);
}

void PlayObj::EnableColliders(bool enable) {
  for (auto* collider : object().GetComponents<engine::Collider2D>()) collider->SetEnabled(enable);
}

// ---- Alignment and cutouts ----

void PlayObj::SetAlignment(ObjectAlignment type) {
  alignment = type;
  auto* camera = engine::Camera::main();
  if (!camera) return;
  // The border is in screen pixels, so the x coordinate goes to screen space and back: a border of
  // 20 at ratio 1.5 shifts the object by 30 pixels. Only x is taken from the result; y and z keep
  // their values.
  const float border = GameManager::border_x * GameManager::ratio;
  if (type == ObjectAlignment::ALIGN_RIGHT) {
    const engine::Vector3 world = transform().position();
    const float x = camera->WorldToScreenPoint(world).x;
    const engine::Vector3 moved = camera->ScreenToWorldPoint(engine::Vector3(x + border, world.y, world.z));
    m_position = engine::Vector3(moved.x, world.y, world.z);
  } else if (type == ObjectAlignment::ALIGN_LEFT) {
    const float x = camera->WorldToScreenPoint(m_position).x;
    m_position.x = camera->ScreenToWorldPoint(engine::Vector3(x - border, m_position.y, m_position.z)).x;
  }
}

// Gives the pixels a button must move to clear a cutout, or 0 when they do not overlap. Both
// rectangles must be in screen pixels.
float PlayObj::OverlapWidth(const engine::Vector3& btnMin, const engine::Vector3& btnMax,
                            const engine::ScreenRect& notch) {
  const float bx0 = btnMin.x, bx1 = btnMax.x, by0 = btnMin.y, by1 = btnMax.y;
  const float rx0 = notch.x, rx1 = notch.x + notch.width, ry0 = notch.y, ry1 = notch.y + notch.height;
  // Four cases: the cutout covers the button's left edge, its right edge, all of it, or lies
  // inside it. Edges that only touch do not count here, while in the vertical test they do.
  const bool horizontal = (rx0 <= bx0 && bx0 < rx1 && rx1 <= bx1) || (bx0 <= rx0 && rx0 < bx1 && bx1 <= rx1) ||
                          (rx0 <= bx0 && bx1 <= rx1) || (bx0 < rx0 && rx1 < bx1);
  const bool vertical = (by0 <= ry0 && ry0 <= by1) || (ry0 <= by0 && by0 <= ry1);
  if (!horizontal || !vertical) return 0;
  const float halfScreen = static_cast<float>(engine::GetScreen().width / 2);
  // The move goes toward the middle of the screen and leaves 3 pixels of space. A button from 100
  // to 200 and a cutout from 150 to 250 on a wide screen give 250 - 100 + 3 = 153, which puts the
  // button's left edge at 253.
  return (bx0 + bx1) / 2 < halfScreen ? rx1 - bx0 + 3 : bx1 - rx0 + 3;
}

void PlayObj::CarryFromNotch(const std::vector<engine::ScreenRect>* cutouts) {
  auto* sprite = m_spriteRenderer.get();
  auto* camera = engine::Camera::main();
  if (!isButton || !sprite || !camera) return;
  // The zero vector means that no position has been kept yet. Later calls measure from the kept
  // position, not from one already shifted.
  if (originalLocalPosition == engine::Vector3(0, 0, 0)) originalLocalPosition = m_position;
  // A null list means the cutouts the screen reports; a given list replaces them.
  const auto& list = cutouts ? *cutouts : engine::GetScreen().cutouts;
  const float halfScreen = static_cast<float>(engine::GetScreen().width / 2);
  for (const auto& cutout : list) {
    const engine::Bounds bounds = sprite->bounds();
    const engine::Vector3 min = camera->WorldToScreenPoint(bounds.min());
    const engine::Vector3 max = camera->WorldToScreenPoint(bounds.max());
    const float w = OverlapWidth(min, max, cutout);
    m_position = engine::Vector3(originalLocalPosition.x, originalLocalPosition.y, 1.25f);
    if (w == 0) continue;
    const engine::Vector3 p = camera->WorldToScreenPoint(transform().position());
    // Same half-screen choice as in OverlapWidth, whose result is the distance for moving toward
    // the middle.
    const float targetX = p.x < halfScreen ? p.x + w : p.x - w;
    m_position.x = camera->ScreenToWorldPoint(engine::Vector3(targetX, p.y, p.z)).x;
    m_position.z = 1.25f;
    // The new x is a world coordinate, so the vector is converted to the camera's local space
    // before it stays in m_position.
    m_position = camera->transform().InverseTransformPoint(m_position);
  }
}

// Loads the active scene again by its own name. The fade is requested after the load and is left
// out when there is no game manager.
void PlayObj::ReloadScene() {
  auto& scenes = engine::GetScenes();
  scenes.LoadScene(scenes.activeScene().name());
  if (auto* manager = GameManager::instance.get()) manager->ForceFadeIn(false);
}

// ---- Sounds ----

void PlayObj::PlaySound(const std::shared_ptr<ApixSound>& audio, bool forceSound, bool loop) {
  if (!audio) return;
  // The source is made on first use, on the main camera's object, and kept in the sound itself so
  // that pausing and resuming reach the same one.
  if (!audio->source && audio->audioClip)
    if (auto* camera = engine::Camera::main())
      audio->source = camera->object().AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
  if (!audio->audioClip) return;
  auto* source = audio->source.get();
  // Without force a sound that is already playing is not started again. With no source, only a
  // forced call gets through.
  if ((source && !source->isPlaying()) || forceSound)
    AudioPlayer::PlayAudioClip(audio->audioClip, source, audio->audioVoulme, audio->soundEndCheck, loop);
}

void PlayObj::PauseSound(const std::shared_ptr<ApixSound>& audio) {
  if (!audio) return;
  if (auto* source = audio->source.get(); source && source->isPlaying()) source->Pause();
}

void PlayObj::ResumeSound(const std::shared_ptr<ApixSound>& audio) {
  if (!audio) return;
  if (auto* source = audio->source.get(); source && !source->isPlaying()) source->UnPause();
}

// Works as a toggle: a playing idle sound is paused, a silent one resumed.
void PlayObj::PauseIdleSound() {
  if (!idleSound || !idleSound->source) return;
  if (idleSound->source->isPlaying())
    PauseSound(idleSound);
  else
    ResumeSound(idleSound);
}

void PlayObj::SyncIdleSoundWithActive(bool shown) {
  if (shown)
    ResumeSound(idleSound);
  else
    PauseSound(idleSound);
}

// ---- Click-time rules ----

bool PlayObj::PayCoinsForStatusOnClick() {
  // No rules means the click is free.
  if (payCoinsForStatusOnClick.empty()) return true;
  // The rules are alternatives, and the first one paid ends the loop. With 30 coins and prices of
  // 50 and 20, the first rule opens the get-coins popup and the second is paid. Without a coin
  // system no rule can be paid and the click is refused.
  for (const auto& rule : payCoinsForStatusOnClick) {
    auto* coins = CoinSystem::instance.get();
    if (!coins) continue;
    if (!coins->IsEnaughCoins(rule.coinsAmount)) {
      coins->ShowGetCoinsPopup();
      continue;
    }
    if (coins->TryPayingCoins(rule.coinsAmount)) {
      // The amount is a percentage added to a value from 0 to 1: 0.9 plus 20 percent would be 1.1
      // and is stored as 1.
      const float value =
          StatusBarController::GetStatValue(rule.statusBarID) + static_cast<float>(rule.statusAmount) / 100.0f;
      StatusBarController::SetStatValue(rule.statusBarID, std::clamp(value, 0.0f, 1.0f));
      return true;
    }
  }
  return false;
}

// Replaces the status value instead of adding to it: an amount of 40 stores 0.4, whatever was
// there before.
void PlayObj::SetStatusAmountOnClick() {
  for (const auto& rule : setStatusBarAmountOnClick)
    StatusBarController::SetStatValue(rule.statusBar, static_cast<float>(rule.amount) / 100.0f);
}

void PlayObj::ShowOrHideOtherObject() {
  if (ShowOrHideOtherObjectsOnClick.empty()) return;
  for (auto* other : engine::Engine::Current().FindComponentsOfType<PlayObj>(true)) {
    // Rules run in list order, so when several name the same object the last one decides.
    for (const auto& rule : ShowOrHideOtherObjectsOnClick) {
      if (rule.ObjectID != other->objectID) continue;
      const bool show = rule.action == VisibilityAction::Show;
      other->object().SetActive(show);
      // A hidden object keeps its idle sound paused; a shown one plays it again.
      other->SyncIdleSoundWithActive(show);
    }
  }
}

// Stops at the first entry whose target has a skeleton in the scene and reports true; entries
// without such a target are passed over. An empty id accepts any target. Unless loop is set, the
// target's idle animation is queued to follow.
bool PlayObj::PlaySpineAnimationForOtherObject(OtherAction action, const std::string& id, bool loop) {
  for (const auto& entry : PlayDBAnimationForOtherObjects) {
    if (entry.action != action || (!id.empty() && entry.objectID != id)) continue;
    for (auto* skeleton : engine::Engine::Current().FindComponentsOfType<engine::SkeletonAnimation>()) {
      auto* other = skeleton->object().GetComponent<PlayObj>();
      if (!other || other->objectID != entry.objectID) continue;
      SetOn(*skeleton, entry.animation);
      if (!loop) QueueOn(*skeleton, other->GetAnimationName("idle_ani"));
      return true;
    }
  }
  return false;
}

// Goes on through all matching entries and skeletons instead of stopping at the first, and cuts
// each over to its idle animation.
void PlayObj::StopSpineAnimationForOtherObject(OtherAction action, const std::string& id) {
  for (const auto& entry : PlayDBAnimationForOtherObjects) {
    if (entry.action != action || (!id.empty() && entry.objectID != id)) continue;
    for (auto* skeleton : engine::Engine::Current().FindComponentsOfType<engine::SkeletonAnimation>()) {
      auto* other = skeleton->object().GetComponent<PlayObj>();
      if (!other || other->objectID != entry.objectID) continue;
      SetOn(*skeleton, other->GetAnimationName("idle_ani"));
    }
  }
}

}  // namespace Vantor
