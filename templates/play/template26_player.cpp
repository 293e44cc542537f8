/*
 * Moves the player by integrating its own speed and position and writing the result to the play
 * object or the transform. A frame first applies the speed left by the previous frame, then reads
 * input and gravity into a new speed. Contacts arrive separately and change lives, rewards and the
 * state, which decides what a frame may do. Losing the last life and falling out of the screen
 * both end in RestartScene.
 */
#include "templates/play/template26_player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/transform.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"
#include "framework/level_up_system.h"
#include "templates/play/runner_parts.h"
#include "templates/play/template26_road_object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template26Player);

using Event = PlayObj::Event;

void Template26Player::Describe(engine::ComponentBuilder<Template26Player>& d) {
  // RestartScene is registered by name because the loss of the last life invokes it by that name
  // after a delay.
  d.Field("jumpSpeed", &Template26Player::jumpSpeed)
      .Field("jumpSound", &Template26Player::jumpSound)
      .Field("continuousControl", &Template26Player::continuousControl)
      .Field("groundEnabled", &Template26Player::groundEnabled)
      .Field("enableRotation", &Template26Player::enableRotation)
      .Field("gravity", &Template26Player::gravity)
      .Field("maxSpeedY", &Template26Player::maxSpeedY)
      .Method("RestartScene", &Template26Player::RestartScene);
}

int Template26Player::SortByZ(const engine::Object& a, const engine::Object& b) { return RunnerParts::SortByZ(a, b); }

void Template26Player::OnCreate() {
  if (auto* collider = GetComponent<engine::Collider2D>()) collider2D = collider->HandleAs<engine::Collider2D>();
}

float Template26Player::RotationZ() const {
  const PlayObj* obj = playObj.get();
  // While the play object has taken over the logical transform, the angle lives there.
  // SetRotationZ makes the same test, so an angle is read back from where it was written.
  return obj && obj->logicalTransformTaken() ? obj->eulerAngles().z : transform().eulerAngles().z;
}

void Template26Player::SetRotationZ(float degrees) {
  PlayObj* obj = playObj.get();
  if (obj && obj->logicalTransformTaken()) {
    engine::Vector3 e = obj->eulerAngles();
    e.z = degrees;
    obj->SetEulerAngles(e);
    return;
  }
  engine::Vector3 e = transform().eulerAngles();
  e.z = degrees;
  transform().SetEulerAngles(e);
}

void Template26Player::ResetPosition() {
  SetRotationZ(playerAngle);
  const engine::Vector3 at = transform().position();
  pos = engine::Vector2(at.x, at.y);
  speed = engine::Vector2(0, 0);
  controlStarted = false;
}

void Template26Player::OnFirstFrame() {
  RunnerParts::FindIfUnset(object(), playObj);
  controlStarted = false;
  speed = engine::Vector2(0, 0);
  ResetPosition();
  size = engine::Vector2(0, 0);
  if (const auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    const engine::Vector3 b = sprite->bounds().size();
    const engine::Vector3 scale = transform().localScale();
    size = engine::Vector2(b.x * scale.x, b.y * scale.y);
  }
  const engine::Vector3 at = transform().position();
  // The starting height becomes the ground that the tap mode lands on.
  minY = at.y;
  maxY = size.y + static_cast<float>(engine::Engine::Current().screen().height / 100) + at.y;
  playerAngle = RotationZ();
  // Until this point the state is 0, for which OnFrame does nothing.
  state = STAT_ENABLED;
  auto* shake = object().AddComponent<ParticleShakeScreen>();
  shake->amount = 10;
  shake->speed = 2;
  shakeParticle = shake->HandleAs<ParticleShakeScreen>();
  livesList = RunnerParts::CollectLives(liveImgID);
  livesLeft = static_cast<int>(livesList.size());
}

void Template26Player::OnFrame() {
  switch (state) {
    case STAT_ENABLED: {
      // Position goes before movement, so a tap changes the speed now and moves the player from
      // the next frame on.
      UpdatePlayerPosition();
      UpdatePlayerMovement();
      const engine::Vector3 at = RunnerParts::LogicalPosition(playObj.get(), transform());
      if (IsOutOfScreen(engine::Vector2(at.x, at.y), -1)) RestartScene();
      break;
    }
    case STAT_FAILED:
    case STAT_FINISHED:
      UpdatePlayerPosition();
      // Set again each frame because a tap uses it up. In the tap mode the player goes on falling
      // but can no longer jump.
      skipJump = true;
      UpdatePlayerMovement();
      break;
    default:
      break;
  }
}

void Template26Player::UpdatePlayerMovement() {
  const engine::Input& input = engine::Engine::Current().input();
  const float dt = engine::GetTime().deltaTime;
  PlayObj* obj = playObj.get();
  if (continuousControl) {
    if (obj) obj->TriggerEvent(Event::IDLE);
    if (input.GetKey(engine::KeyCode::Space) || input.GetMouseButton(0)) {
      if (enableRotation && RotationZ() < playerAngle + 30) SetRotationZ(RotationZ() + gravity * 1.4f * dt);
      // Dropping the opposite speed makes a press or a release turn the motion at once instead of
      // braking first. With gravity 10 the speed then grows by 2.1 units a second each second.
      if (speed.y < 0) speed.y = 0;
      if (IsOutOfScreen(pos, 1))
        speed.y = 0;
      else
        speed.y += gravity * 21 * dt / 100;
      if (obj) obj->PlaySound(jumpSound, false, false);
      controlStarted = true;
    } else if (controlStarted) {
      if (enableRotation && RotationZ() > playerAngle - 30) SetRotationZ(RotationZ() - gravity * 1.4f * dt);
      PlayObj::PauseSound(jumpSound);
      if (speed.y > 0) speed.y = 0;
      speed.y -= gravity * 21 * dt / 100;
    }
    return;
  }
  // With gravity 10 a jump starts at 2 units a second.
  initialGravity = 2 * gravity / 10;
  // The pull weakens as the player slows, so it lingers at the top of a jump. With gravity 10 and
  // jumpSpeed 5 it is 10 at the starting speed of 2, as 2.5 / 2.5 is 1, and only 2 at speed 0, as
  // 0.5 / 2.5 is 0.2.
  if (controlStarted)
    speed.y -= dt * gravity * (std::fabs(speed.y) + jumpSpeed / 10) / (initialGravity + jumpSpeed / 10);
  if (!input.GetKeyDown(engine::KeyCode::Space) && !input.GetMouseButtonUp(0)) return;
  clicked = true;
  if (skipJump) {
    skipJump = false;
    return;
  }
  // Counts 0 and 1 pass, which allows the second jump in the air; landing sets the count back.
  // Without a ground the count stays 0 and taps are not limited.
  if (jumpCount <= 1) {
    speed.y = initialGravity;
    if (groundEnabled) ++jumpCount;
    if (obj) obj->PlaySound(jumpSound, true, false);
  }
  controlStarted = true;
}

void Template26Player::UpdatePlayerPosition() {
  // In the hold mode the player hovers at its start until the first press.
  if (continuousControl && !controlStarted) return;
  const float bound = maxSpeedY * gravity / 10;
  // With maxSpeedY 5 and gravity 10 the speed stays within -5 and 5. The absolute values keep the
  // lower bound below the upper one even for a negative product, as std::clamp requires.
  speed.y = std::clamp(speed.y, -std::fabs(bound), std::fabs(bound));
  pos = pos + speed * engine::GetTime().deltaTime;
  PlayObj* obj = playObj.get();
  engine::Vector3 at = RunnerParts::LogicalPosition(obj, transform());
  if (continuousControl) {
    const bool high = IsOutOfScreen(pos, 1);
    // Beyond the upper limit a new position is taken only if it is below 0 or lower than the
    // present one, so the player stops there but can still come down.
    if (!high || pos.y < 0 || pos.y < at.y) {
      at.x = pos.x;
      at.y = pos.y;
    }
    RunnerParts::SetLogicalPosition(obj, transform(), at);
    return;
  }
  // The tilt is greatest at half the top speed: with bound 5, a speed of 2.5 adds 5 degrees, while
  // 0 and 5 add none. A bound of 0 would divide by zero.
  if (enableRotation && pos.y > minY && bound != 0)
    SetRotationZ(playerAngle + 5 * std::sin(speed.y * std::numbers::pi_v<float> / bound));
  if (groundEnabled && pos.y < minY) {
    pos.y = minY;
    speed.y = 0;
    jumpCount = 0;
    SetRotationZ(playerAngle);
  }
  at.x = pos.x;
  at.y = pos.y;
  RunnerParts::SetLogicalPosition(obj, transform(), at);
}

bool Template26Player::IsOutOfScreen(const engine::Vector2& at, int direction) const {
  const int h = engine::Engine::Current().screen().height;
  const float sy = RunnerParts::ScreenYOf(engine::Vector3(at.x, at.y, 0));
  const engine::Collider2D* collider = collider2D.get();
  // Scaled by 100 below, the height moves the limit outward: a collider 1.5 units high must be 150
  // farther out than a player without a collider.
  const float height = collider ? collider->bounds().size().y : 0;
  if (direction >= 1) return sy - 100 * height > static_cast<float>(h / 2);
  return sy + 100 * height < static_cast<float>(-h / 200);
}

void Template26Player::DisableMovement(bool disable) {
  // A disabled player keeps its speed and position, so the motion resumes where it stopped.
  state = disable ? STAT_DISABLED : STAT_ENABLED;
  // The tap that continued the game is no jump.
  if (!disable) skipJump = true;
  if (PlayObj* obj = playObj.get()) obj->PauseSkeletonAnimation(disable);
}

void Template26Player::HideLife(engine::Object& life) {
  auto* lifeObj = life.GetComponent<PlayObj>();
  if (lifeObj && lifeObj->HasAnimationSlot(Event::END))
    lifeObj->PlaySlotAnimation(Event::END);
  else if (auto* sprite = life.GetComponent<engine::SpriteRenderer>())
    sprite->SetEnabled(false);
}

void Template26Player::OnContactBegin(const engine::Collision2D& collision) {
  if (!collision.other) return;
  auto* road = collision.other->object().GetComponent<Template26RoadObject>();
  // Disappear marks the object as collected, so a further contact neither pays again nor costs
  // another life.
  if (!road || road->collected) return;
  PlayObj* roadObj = road->playObj.get();
  if (roadObj) roadObj->TriggerEvent(Event::CLICK);
  // Wrong objects pay too (their data normally gives them nothing).
  const engine::Vector3 at = road->transform().position();
  if (CoinSystem* coins = CoinSystem::instance.get()) coins->AddCoins(road->coinsValue, at);
  if (LevelUpSystem* levels = LevelUpSystem::instance.get()) levels->AddExp(road->expValue, at);
  PlayObj* obj = playObj.get();
  if (road->correctObject) {
    if (obj) obj->TriggerEvent(Event::CORRECT);
    if (roadObj && roadObj->imgID == liveImgID) {
      ++livesLeft;
      // With three lives and two left, the count becomes 3 and the life at index 2 comes back.
      // With all three left, the count of 4 is cut to 3 and nothing is shown.
      if (static_cast<int>(livesList.size()) < livesLeft) {
        livesLeft = static_cast<int>(livesList.size());
      } else if (engine::Object* life = livesList[static_cast<std::size_t>(livesLeft - 1)].get()) {
        if (auto* lifeObj = life->GetComponent<PlayObj>()) {
          lifeObj->StopSlotAnimation(Event::END);
          lifeObj->PlaySlotAnimation(Event::START);
        }
        // A life hidden without an end animation had its sprite switched off.
        if (auto* sprite = life->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(true);
      }
    }
  } else {
    if (obj) obj->TriggerEvent(Event::WRONG);
    if (ParticleShakeScreen* shake = shakeParticle.get()) shake->Play();
    // A scene without life images cannot be lost by hits, and a failed player loses no more lives,
    // so the delayed restart is asked for once. From three lives, the hits hide index 2, then
    // index 1, then the front one.
    if (!livesList.empty() && state != STAT_FAILED) {
      --livesLeft;
      if (livesLeft < 1) {
        if (engine::Object* last = livesList.front().get()) HideLife(*last);
        state = STAT_FAILED;
        if (GameManager* manager = GameManager::instance.get()) manager->ForceFadeIn(true);
        Invoke("RestartScene", 0.5f);
      } else if (livesLeft < static_cast<int>(livesList.size())) {
        if (engine::Object* life = livesList[static_cast<std::size_t>(livesLeft)].get()) HideLife(*life);
      }
    }
  }
  road->PlayHitSound();
  road->Disappear();
}

// A fall calls this on every frame it lasts; the flag passed along keeps that to a single reload.
void Template26Player::RestartScene() { RunnerParts::RestartActiveScene(restartAsked_); }

}  // namespace Vantor
