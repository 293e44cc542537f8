/*
 * Moves one item between its start and a drop spot. Pressing stores the grab offset, dragging
 * moves the item, and a release or a near pass calls SnappToTarget. That either claims a spot and
 * starts one routine for the position and one for the pose, or sends the item home. The pose
 * routine also waits for arrival, then runs TargetReached and FinishSnapping, which lets the scene
 * end. The starting pose stored in the first frame serves both the way home and the copies left
 * behind.
 */
#include "templates/play/template20_draggable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "animation/particle_preset_controller.h"
#include "animation/particles_controller.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "framework/audio_player.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/template.h"
#include "framework/vantor_input.h"
#include "templates/play/purchased_draggables.h"
#include "templates/play/template20.h"
#include "templates/play/template20_tool.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template20Draggable);

// Tries the criteria in order: decorate mode accepts every spot, then a link equal to the spot's
// objectID, then the picture. An item with a sprite renderer is compared by sprite alone and never
// falls through to imgID.
bool Template20Draggable::Matches(const Target& spot) const {
  if (decorateMode) return true;
  const auto* mine = GetComponent<PlayObj>();
  const auto* theirs = spot.GetComponent<PlayObj>();
  // An item without a link belongs to no spot by name (every unnamed spot would match it).
  if (!targetLink.empty() && theirs && theirs->objectID == targetLink) return true;
  if (const auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    const auto* other = spot.GetComponent<engine::SpriteRenderer>();
    // An item whose sprite is null matches nothing here, even a spot that also has none.
    return other && sprite->sprite && sprite->sprite == other->sprite;
  }
  if (GetComponent<engine::Renderer>()) return mine && theirs && mine->imgID == theirs->imgID;
  return false;
}

void Template20Draggable::OnCreate() {
  targets.clear();
  for (auto* spot : engine::Engine::Current().FindComponentsOfType<Target>())
    if (Matches(*spot)) targets.push_back(spot->HandleAs<Target>());
}

void Template20Draggable::OnFirstFrame() {
  if (auto* obj = GetComponent<PlayObj>()) playObj = obj->HandleAs<PlayObj>();
  if (!GetComponent<engine::Collider2D>()) object().AddComponent<engine::PolygonCollider2D>();
  startingPos = transform().position();
  startingRot = transform().eulerAngles();
  startingScale = transform().localScale();
  // One tool anywhere in the scene is enough to stop OnDrag from moving the item by finger.
  useTool = !engine::Engine::Current().FindComponentsOfType<Template20Tool>().empty();
}

Template20Tool* Template20Draggable::CarryingTool() const {
  // Starts at the parent and climbs, so the closest tool above the item wins.
  for (engine::Transform* up = transform().parent(); up; up = up->parent())
    if (auto* tool = up->object().GetComponent<Template20Tool>()) return tool;
  return nullptr;
}

Target* Template20Draggable::FindTarget() const {
  const PlayObj* obj = playObj.get();
  const engine::Vector3 from = obj ? obj->position() : transform().position();
  Target* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& handle : targets) {
    Target* spot = handle.get();
    // Shared spots never become taken, so they remain candidates however many items they hold.
    if (!spot || spot->spotTaken) continue;
    const engine::Vector3 at = spot->transform().position();
    const float dx = at.x - from.x;
    const float dy = at.y - from.y;
    // The squared distance is enough for comparing: a spot off by (1, 2) scores 5 and beats one
    // off by (3, 0) with 9.
    const float d = dx * dx + dy * dy;
    if (d <= best) {  // a tie goes to the later spot
      best = d;
      nearest = spot;
    }
  }
  return nearest;
}

namespace {

// Depth is left out, so items and spots on different z layers can still meet.
float DistanceXY(const engine::Vector3& a, const engine::Vector3& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Each component moved toward the goal by the fraction min(t, 1).
engine::Vector3 ScaleToward(const engine::Vector3& from, const engine::Vector3& to, float t) {
  return engine::Vector3::Lerp(from, to, std::min(t, 1.0f));
}

}  // namespace

engine::Vector3 Template20Draggable::PointerWorld() const {
  const engine::Vector3 screen = VantorInput::Position();
  const engine::Camera* cam = engine::Camera::main();
  // Without a main camera the raw screen position is returned, still in screen units.
  return cam ? cam->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0)) : screen;
}

void Template20Draggable::OnBeginDrag(engine::PointerEventData&) {
  const ToolLock* lock = draggableLock.get();
  PlayObj* obj = playObj.get();
  if ((lock && lock->LockActive()) || isMoving || !canFollowMouse || !obj) return;
  // Picking a placed item up again gives its spot back. The pose routine may still be running at
  // this point; stopping it keeps it from finishing a snap on a spot that has just been freed.
  if (unsnapableObject && target) {
    target->FreeSpot();
    isDragged = false;
    target = {};
    StopAllRoutines();
  }
  followingMouse = true;
  // Keeps the grabbed point under the finger: with the item at x 5 and the pointer at 4.5 the
  // offset is 0.5, so moving the pointer to 7 puts the item at 7.5.
  offset = obj->position() - PointerWorld();
  obj->StopSlotAnimation(PlayObj::Event::IDLE);
  if (transformScaleAndRotationOnPickUp) StartRoutine(TransformRotationAndScaleToTarget());
  // Raises the held sprite above those of order 0; the release puts it back.
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = 1;
}

void Template20Draggable::OnDrag(engine::PointerEventData&) {
  const ToolLock* lock = draggableLock.get();
  PlayObj* obj = playObj.get();
  if (!canFollowMouse || (lock && lock->LockActive()) || useTool || !obj) return;
  const engine::Vector3 pointer = PointerWorld();
  obj->SetPosition(engine::Vector3(pointer.x + offset.x, pointer.y + offset.y, obj->position().z));
  SnapIfMovingOver();
}

void Template20Draggable::SnapIfMovingOver() {
  if (!snapWhileMovingOver) return;
  // Snapping here clears followingMouse, so the release that follows does not place the item a
  // second time.
  if (Target* free = FindTarget(); free && DistanceXY(free->transform().position(), transform().position()) < 1)
    SnappToTarget();
}

void Template20Draggable::OnColliderReleased() {
  ToolLock* lock = draggableLock.get();
  // A release that deals with the lock is not a drop. DISABLED makes OnFrame watch the lock until
  // its state becomes ENABLED.
  if ((lock && lock->TryRemoveLock()) || isMoving) {
    state = GameState::DISABLED;
    return;
  }
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = 0;
  if (alwaysGoToCorrect) {
    Target* nearest = FindTarget();
    target = nearest ? nearest->HandleAs<Target>() : engine::Handle<Target>();
    // Lets even a plain tap pass the guard in SnappToTarget, which otherwise needs a drag or a
    // tool.
    followingMouse = true;
  }
  SnappToTarget();
}

void Template20Draggable::SnappToTarget() {
  PlayObj* obj = playObj.get();
  Template20Tool* tool = CarryingTool();
  if ((followingMouse || tool) && !isMoving && obj) {
    if (tool) {
      Target* chosen = FindTarget();
      // A tool's item gets its spot at any distance: the nearness test below can replace this
      // choice but does not clear it.
      target = chosen ? chosen->HandleAs<Target>() : engine::Handle<Target>();
      if (chosen) tool->SnapDraggableToTarget();
    }
    followingMouse = false;
    Target* nearest = FindTarget();
    if (alwaysGoToCorrect) {
      target = nearest ? nearest->HandleAs<Target>() : engine::Handle<Target>();
    } else if (nearest && DistanceXY(nearest->transform().position(), obj->position()) < 1) {
      target = nearest->HandleAs<Target>();
    }
    if (Target* spot = target.get()) {
      // An ordinary item is fixed from here on; one with unsnapableObject can be picked up again.
      if (!unsnapableObject) canFollowMouse = false;
      // Ends a pose routine begun at pick-up. Two of them running together would each call
      // TargetReached and FinishSnapping.
      StopAllRoutines();
      spot->AwaitSnap();
      StartRoutine(MoveToTarget());
      // This routine finds its spot through FindTarget, which skips taken spots, so it has to make
      // its choice before TakeSpot marks this one.
      StartRoutine(TransformRotationAndScaleToTarget());
      // Asked before TakeSpot, which sets the flag. FreeSpot leaves the flag set, so lifting an
      // item and placing it again pays nothing more.
      if (!spot->rewardGiven()) {
        if (auto* coinSystem = CoinSystem::instance.get()) coinSystem->AddCoins(coinsValue, obj->position());
        if (auto* levelSystem = LevelUpSystem::instance.get()) levelSystem->AddExp(coinsValue, obj->position());
      }
      spot->TakeSpot();
      isDragged = true;
      // Set on departure, not on arrival: the scene may count the item as used at once, and the
      // spot's awaited snap holds back the end until it lands.
      targetReached = true;
      obj->shouldDrawIntoSmart = true;
      SpawnNewObject();
    } else if (canFollowMouse) {
      StartRoutine(ReturnToStartPos());
    }
  }
  if (PlayObj* still = playObj.get())
    still->PlaySpineAnimationForOtherObject(PlayObj::PlayDBAnimationForOtherObject::Action::Custom_Ani, "", false);
}

void Template20Draggable::ReturnToStartPosition() { StartRoutine(ReturnToStartPos()); }

engine::Routine Template20Draggable::MoveToTarget() {
  isMoving = true;
  for (;;) {
    PlayObj* obj = playObj.get();
    const Target* spot = target.get();
    // Leaves the loop instead of the routine, so isMoving is cleared even when the item's play
    // object or the spot has vanished.
    if (!obj || !spot || DistanceXY(obj->position(), spot->transform().position()) <= 0.01f) break;
    const engine::Vector3 from = transform().localPosition();
    const engine::Vector3 to = spot->transform().localPosition();
    const engine::Vector3 next =
        engine::Vector3::MoveTowards(engine::Vector3(from.x, from.y, 0), engine::Vector3(to.x, to.y, 0),
                                     MOVEMENT_SPEED * engine::GetTime().deltaTime);
    // The step follows the frame time, about 0.14 units at 60 frames a second, and z stays at the
    // item's starting depth.
    obj->SetPosition(engine::Vector3(next.x, next.y, startingPos.z));
    co_await engine::WaitFrame{};
  }
  isMoving = false;
}

engine::Routine Template20Draggable::TransformRotationAndScaleToTarget() {
  Target* found = FindTarget();
  if (!found) co_return;
  // Kept apart from the target member, so later changes to that member do not redirect this
  // routine.
  const engine::Handle<Target> myTarget = found->HandleAs<Target>();
  float rot = 0;
  float scale = 0;
  PlayObj* obj = playObj.get();
  if (!obj) co_return;
  float lastAngle = obj->eulerAngles().z;
  bool rotationFinished = false;
  for (;;) {
    obj = playObj.get();
    const Target* spot = myTarget.get();
    if (!obj || !spot) co_return;
    const bool scaling = (obj->scale() - spot->transform().localScale()).Magnitude() > 0.01f;
    const bool turning =
        !rotationFinished && engine::Quaternion::Angle(transform().rotation(), spot->transform().rotation()) > 0.1f;
    if (!scaling && !turning) break;
    const float step = engine::GetTime().fixedDeltaTime;
    // The fraction grows while the lerp restarts from the current angle, so the turn speeds up.
    // With a step of 0.02, a turn from 0 to 90 reaches 9 degrees, then 25.2.
    rot += step * ROTATION_SPEED;
    const float angle = engine::Mathf::LerpAngle(obj->eulerAngles().z, spot->transform().eulerAngles().z, rot);
    obj->SetEulerAngles(engine::Vector3(0, 0, angle));
    // The lerp changes only z, while the test above compares whole rotations and might never be
    // met. Once the angle stops changing, the spot's rotation is taken over and turning counts as
    // finished.
    if (angle == lastAngle) {
      obj->SetEulerAngles(spot->transform().eulerAngles());
      rotationFinished = true;
    } else {
      lastAngle = angle;
    }
    // Grows in the same way: from scale 1 to 2 with a step of 0.02, the first frames give 1.02 and
    // then about 1.059.
    scale += step * SCALLING_SPEED;
    obj->SetScale(ScaleToward(obj->scale(), spot->transform().localScale(), scale));
    co_await engine::WaitFrame{};
  }
  if (PlayObj* done = playObj.get())
    if (const Target* spot = myTarget.get()) done->SetEulerAngles(spot->transform().localEulerAngles());
  // The position is left to MoveToTarget, which stops within 0.01; the limit of 0.05 here is
  // wider, so arrival is noticed despite small differences.
  for (;;) {
    Target* spot = myTarget.get();
    if (!spot) co_return;
    if (DistanceXY(transform().position(), spot->transform().position()) <= 0.05f) break;
    co_await engine::WaitFrame{};
  }
  // TargetReached may destroy this item; take the spot's handle first.
  TargetReached();
  // Comes last, so the scene cannot end before the snap's sound and events have been triggered.
  if (Target* spot = myTarget.get()) spot->FinishSnapping();
}

engine::Routine Template20Draggable::ReturnToStartPos() {
  float rot = 0;
  float scale = 0;
  for (;;) {
    PlayObj* obj = playObj.get();
    if (!obj) co_return;
    const engine::Vector3 angles = obj->eulerAngles();
    // DeltaAngle compares around the circle, so 360 and 0 count as the same angle.
    const bool rotated = std::abs(engine::Mathf::DeltaAngle(angles.z, startingRot.z)) <= 1e-4f &&
                         std::abs(engine::Mathf::DeltaAngle(angles.x, startingRot.x)) <= 1e-4f &&
                         std::abs(engine::Mathf::DeltaAngle(angles.y, startingRot.y)) <= 1e-4f;
    const bool home = (obj->position() - startingPos).Magnitude() <= 1e-4f && rotated &&
                      (obj->scale() - startingScale).Magnitude() <= 1e-4f;
    if (home) {
      // Close enough: land exactly on the start, so the way home always ends.
      obj->SetPosition(startingPos);
      obj->SetEulerAngles(startingRot);
      obj->SetScale(startingScale);
      obj->PlaySlotAnimation(PlayObj::Event::IDLE);
      // An item back at its start is no longer placed, so it leaves the smart-object picture.
      obj->shouldDrawIntoSmart = false;
      co_return;
    }
    // One and a half times the snapping speed, 12.75 units a second. MoveTowards does not
    // overshoot, and here z travels home as well.
    obj->SetPosition(engine::Vector3::MoveTowards(transform().position(), startingPos,
                                                  MOVEMENT_SPEED * 1.5f * engine::GetTime().deltaTime));
    const float step = engine::GetTime().fixedDeltaTime;
    rot += step * ROTATION_SPEED;
    obj->SetEulerAngles(engine::Vector3(0, 0, engine::Mathf::LerpAngle(angles.z, startingRot.z, rot)));
    scale += step * SCALLING_SPEED;
    obj->SetScale(ScaleToward(obj->scale(), startingScale, scale));
    co_await engine::WaitFrame{};
  }
}

void Template20Draggable::OnFrame() {
  ToolLock* lock = draggableLock.get();
  if (state != GameState::DISABLED || !lock || lock->state != ToolLock::GameState::ENABLED) return;
  transform().SetParent(nullptr);
  // Back to ENABLED, so the block runs once for each release that disabled the item.
  state = GameState::ENABLED;
  if (lock->purchaseMade) {
    // Cleared before saving, so one purchase is stored once.
    lock->purchaseMade = false;
    SavePurchases();
  }
}

void Template20Draggable::SavePurchases() {
  engine::Camera* main = engine::Camera::main();
  Template20* scene = main ? main->object().GetComponent<Template20>() : nullptr;
  if (!scene) {
    engine::Engine::Current().log().Warning("Template20Draggable.SavePurchases: no drag template on the main camera");
    return;
  }
  const PlayObj* obj = GetComponent<PlayObj>();
  // Items are remembered by imgID, with 0 standing in when there is no play object. The list
  // belongs to the scene's template, which reads it back under the same sceneID in
  // RestorePurchases.
  PurchasedDraggables::Append(scene->unlockedDraggablesList, obj ? obj->imgID : 0, scene->sceneID);
}

void Template20Draggable::TargetReached() {
  // The item's effects follow it from now on.
  if (auto* particles = GetComponent<Kestrova::Particles::ParticlePresetController>())
    for (auto& slot : particles->GetSlotsList())
      if (auto* emitter = slot.particlesController()) emitter->tParent = object().handle();
  if (correctSound && correctSound->audioClip) AudioPlayer::PlayAudioClip(correctSound->audioClip, nullptr, 1);
  // Copied to a local before the object may be removed, so the code below need not read a member
  // of a destroyed item.
  engine::Handle<PlayObj> own = playObj;
  if (disappear) {
    engine::Remove(&object());
  } else {
    spawnCount -= 1;
  }
  if (PlayObj* obj = own.get()) obj->TriggerEvent(PlayObj::Event::ON_SNAP);
  // Every play object in the scene hears CORRECT, while ON_SNAP goes to this item alone.
  for (auto* each : engine::Engine::Current().FindComponentsOfType<PlayObj>())
    each->TriggerEvent(PlayObj::Event::CORRECT);
  if (Template* active = Template::activeInstance.get()) active->IncreaseStatusBarOnCorrectAction();
}

void Template20Draggable::SpawnNewObject() {
  // hasCloned limits an item to one copy, even if it is lifted and placed again.
  if (hasCloned || spawnCount < 2) return;
  // Lowered before copying so that the copy carries the smaller count: starting at 3, the copy has
  // 2, its own copy has 1 and leaves none, which makes three items in all.
  spawnCount -= 1;
  engine::Handle<engine::Object> copy = engine::Instantiate(object());
  engine::Object* made = copy.get();
  if (!made) return;
  made->transform().SetPosition(startingPos);
  made->transform().SetRotation(engine::Quaternion::Euler(startingRot));
  made->transform().SetLocalScale(startingScale);
  if (auto* obj = made->GetComponent<PlayObj>()) {
    obj->isCloned = true;
    obj->shouldDrawIntoSmart = false;
    // The play object keeps a position, rotation and scale of its own, so the start is set there
    // as well as on the transform.
    obj->SetPosition(startingPos);
    obj->SetEulerAngles(startingRot);
    obj->SetScale(startingScale);
  }
  // The copy starts as an unplaced item at the start, whatever this one's state was.
  if (auto* item = made->GetComponent<Template20Draggable>()) {
    // Needed because SnappToTarget has usually cleared this on the original just before the copy
    // is made.
    item->canFollowMouse = true;
    item->isDragged = false;
    item->isMoving = false;
    item->followingMouse = false;
    item->targetReached = false;
    // With the old handle left in, picking up a copy that has unsnapableObject would free the
    // original's spot.
    item->target = {};
  }
  // Set after the copy is made, so the copy does not inherit it and can leave one of its own.
  hasCloned = true;
}

}  // namespace Vantor
