/*
 * Drives a player of the lane runner. The main player waits for its entry animation, then sets the
 * runner to STAT_ENABLED, which starts the clock and the spawning. After that a held pointer leads
 * either to Follow() and ShootBullet(), or through MoveToClosestLine() and MoveTo() to the
 * MoveToPosition() routine. Bullets are drawn from usedBullets, which they rejoin after leaving
 * the screen. Contacts pay rewards or change livesLeft, and losing the last life stops input and
 * restarts the scene.
 */
#include "templates/play/template50_player.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "framework/audio_player.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"
#include "framework/level_up_system.h"
#include "framework/vantor_input.h"
#include "templates/play/runner_parts.h"
#include "templates/play/template50.h"
#include "templates/play/template50_bullet.h"
#include "templates/play/template50_road_object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template50Player);

// One count is shared by the players and outlasts a scene, so OnFirstFrame sets it again from the
// lives it finds.
int Template50Player::livesLeft = 0;
ENGINE_ON_STARTUP_RESET(&Template50Player::ResetForTests);

using Event = PlayObj::Event;

namespace {

engine::Vector3 LogicalOf(const PlayObj* obj, const engine::Transform& t) {
  return RunnerParts::LogicalPosition(obj, t);
}

}  // namespace

// RestartScene is registered as a method because OnContactBegin asks for it by that name through
// Invoke.
void Template50Player::Describe(engine::ComponentBuilder<Template50Player>& d) {
  d.Field("state", &Template50Player::state)
      .Field("swipeSound", &Template50Player::swipeSound)
      .Field("fireDirection", &Template50Player::fireDirection)
      .Field("movementSpeed", &Template50Player::movementSpeed)
      .Field("fireRate", &Template50Player::fireRate)
      .Field("controlType", &Template50Player::controlType)
      .Field("collision", &Template50Player::collision)
      .Field("touchAndHoldControl", &Template50Player::touchAndHoldControl)
      .Field("mainPlayer", &Template50Player::mainPlayer)
      .Field("movingAreaMin", &Template50Player::movingAreaMin)
      .Field("movingAreaMax", &Template50Player::movingAreaMax)
      .Field("bullet", &Template50Player::bullet)
      .Field("minPosition", &Template50Player::minPosition)
      .Field("maxPosition", &Template50Player::maxPosition)
      .Field("size", &Template50Player::size)
      .Field("touchPos", &Template50Player::touchPos)
      .Field("linePos", &Template50Player::linePos)
      .Field("horizontal", &Template50Player::horizontal)
      .Field("lineNum", &Template50Player::lineNum)
      .Method("RestartScene", &Template50Player::RestartScene);
}

// Gives the middle of a lane in screen pixels, the unit MoveToClosestLine compares with the
// pointer. `half` is 0.5, 1.5 or 2.5 for lanes 0 to 2.
float Template50Player::GetLinePos(int lane, bool columns) {
  const engine::Screen& screen = engine::Engine::Current().screen();
  const float half = 0.5f * static_cast<float>(2 * lane + 1);
  // Columns share 97.5% of the width: at 1000 pixels each is 325 wide, with middles at 162.5,
  // 487.5 and 812.5.
  if (columns) {
    const float w = static_cast<float>(screen.width);
    return (w - 0.025f * w) / 3 * half;
  }
  // Rows leave the first fifth of the height free: at 1000 pixels the middles are about 333, 600
  // and 867.
  const float h = static_cast<float>(screen.height);
  return 0.2f * h + (h - 0.2f * h) / 3 * half;
}

int Template50Player::SortByZ(const engine::Object& a, const engine::Object& b) { return RunnerParts::SortByZ(a, b); }

void Template50Player::OnCreate() {
  // The other players become children of the main one, so they are carried along when its
  // transform moves.
  if (mainPlayer)
    for (auto* other : engine::Engine::Current().FindComponentsOfType<Template50Player>())
      if (other != this && !other->mainPlayer) other->transform().SetParent(&transform());
  // OnFrame lowers fireTimer by 2 a second, so a fireRate of 5 becomes 0.5 and leaves 0.25 seconds
  // between shots. This must run once per player, as it changes the field itself.
  fireRate /= 10;
  usedBullets.clear();
  // Set before OnFirstFrame, where GetLinesPosition chooses columns or rows by it.
  if (controlType == NavigationType::LEFT_AND_RIGHT) horizontal = true;
  // The depth is kept because MoveToPosition works in two dimensions and writes this value back as
  // z.
  zIndex = transform().position().z;
}

void Template50Player::OnFirstFrame() {
  if (auto* obj = GetComponent<PlayObj>()) playObj = obj->HandleAs<PlayObj>();
  PlayObj* obj = playObj.get();
  if (obj && !mainPlayer) obj->disablePositionOverrideByAnimation = true;
  speed = engine::Vector2(0, 0);
  CalculateBoundaries();
  state = GameState::START_ANIMATION;
  if (obj && obj->hasAnimator()) animationsController = obj->m_animationController;
  auto* shake = object().AddComponent<ParticleShakeScreen>();
  shake->amount = 10;
  shake->speed = 2;
  shakeParticle = shake->HandleAs<ParticleShakeScreen>();

  livesList = RunnerParts::CollectLives(liveImgID);
  // The full count is the number of lives found, which also caps later gains.
  livesLeft = static_cast<int>(livesList.size());
  GetLinesPosition();
  // Lane 1 is the middle of the three. The player is taken to be there already, so choosing it
  // before any other lane moves nothing.
  lineNum = 1;
}

// Finds how far the player's centre may go while its whole body stays in view. Without a camera
// the limits already in the fields are used.
void Template50Player::CalculateBoundaries() {
  if (engine::Camera* camera = engine::Camera::main()) {
    const engine::Vector3 low = camera->ViewportToWorldPoint(engine::Vector3(0, 0, 0));
    minPosition = engine::Vector2(low.x, low.y);
    maxPosition = engine::Vector2(camera->ViewportToWorldPoint(engine::Vector3(1, 0, 0)).x,
                                  camera->ViewportToWorldPoint(engine::Vector3(0, 1, 0)).y);
  }
  const engine::Vector3 scale = transform().localScale();
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    const engine::Vector3 b = sprite->bounds().size();
    size = engine::Vector2(b.x * scale.x, b.y * scale.y);
  } else {
    engine::Renderer* mesh = nullptr;
    // The first renderer that is not a sprite gives the size.
    for (auto* renderer : object().GetComponents<engine::Renderer>())
      if (!dynamic_cast<engine::SpriteRenderer*>(renderer)) {
        mesh = renderer;
        break;
      }
    if (mesh) {
      const engine::Vector3 b = mesh->bounds().size();
      size = engine::Vector2(b.x * scale.x, b.y * scale.y);
      // A mesh with empty bounds counts as one unit each way.
      if (size.x == 0 && size.y == 0) size = engine::Vector2(1, 1);
    }
  }
  // Half the size comes off each side: a view from -10 to 10 and a width of 2 leave -9 to 9.
  maxPosition = maxPosition - size * 0.5f;
  minPosition = minPosition + size * 0.5f;
}

void Template50Player::GetLinesPosition() {
  // Cleared first, so that a repeated call does not add further lanes.
  linePos.clear();
  for (int lane = 0; lane < LINE_COUNT; ++lane) linePos.push_back(GetLinePos(lane, horizontal));
}

void Template50Player::OnFrame() {
  engine::Engine& e = engine::Engine::Current();
  switch (state) {
    case GameState::START_ANIMATION: {
      // Only the main player goes on to ACTIVE here; the others stay in this state.
      if (!mainPlayer) break;
      PlayObj* obj = playObj.get();
      // Without a play object or a start animation, play opens at once.
      if (obj && obj->HasAnimationSlot(Event::START) && obj->AnimationSlotCompletedPercentage(Event::START) < 100)
        break;
      state = GameState::ACTIVE;
      if (Template50* runner = Template50::InScene()) runner->state = Template::STAT_ENABLED;
      break;
    }
    case GameState::ACTIVE: {
      const engine::Input& input = e.input();
      // The flag is cleared before the button is tested, so each press is judged afresh. A press
      // on the home button then blocks movement and shots until the next press, even if the
      // pointer slides away.
      if (input.GetMouseButtonDown(0)) touchingHomeBtn = false;
      if (Template50* runner = Template50::InScene(); runner && runner->IsTouchingHomeBtn()) {
        touchingHomeBtn = true;
        break;
      }
      if (touchingHomeBtn) break;
      if (input.GetMouseButton(0)) {
        // Both calls run in each frame the pointer is held; fireTimer inside ShootBullet sets the
        // pace of the shots.
        if (touchAndHoldControl && mainPlayer) {
          Follow();
          ShootBullet();
        } else {
          const engine::Vector3 pointer = VantorInput::Position();
          // Calling this every frame is harmless, since MoveTo ignores the lane already chosen.
          MoveToClosestLine(horizontal ? pointer.x : pointer.y);
        }
      }
      if (bullet && fireTimer > 0) fireTimer -= 2 * engine::GetTime().deltaTime;
      break;
    }
    default:
      break;
  }
}

void Template50Player::Follow() {
  PlayObj* obj = playObj.get();
  engine::Camera* camera = engine::Camera::main();
  if (!obj || !camera) return;
  const engine::Vector3 target = camera->ScreenToWorldPoint(VantorInput::Position());
  const engine::Vector3 at = obj->position();
  // The speed is 6 units a second for each point of movementSpeed: at 2, a frame of 0.02 seconds
  // moves at most 0.24 units.
  engine::Vector2 next =
      engine::Vector2::MoveTowards(engine::Vector2(at.x, at.y), engine::Vector2(target.x, target.y),
                                   engine::GetTime().deltaTime * static_cast<float>(movementSpeed) * 6);
  // The animation shifts the player from its logical position, so the limits shift the other way:
  // with an offset of 1 and a maximum of 9, the logical x stops at 8. std::clamp needs each
  // minimum to be no greater than its maximum.
  engine::Vector3 offset(0, 0, 0);
  if (const auto* animations = animationsController.get()) offset = animations->frameData().position();
  next.x = std::clamp(next.x, minPosition.x - offset.x, maxPosition.x - offset.x);
  next.y = std::clamp(next.y, minPosition.y - offset.y, maxPosition.y - offset.y);
  obj->SetPosition(engine::Vector3(next.x, next.y, at.z));
}

// With columns at 162.5, 487.5 and 812.5, a pointer at 400 is 87.5 from the second and picks lane
// 1. On a tie the lower lane wins, because only a smaller distance replaces the best.
void Template50Player::MoveToClosestLine(float pointer) {
  float best = 9999;
  int lane = 0;
  for (int i = 0; i < LINE_COUNT && i < static_cast<int>(linePos.size()); ++i) {
    const float d = std::fabs(linePos[static_cast<std::size_t>(i)] - pointer);
    if (d < best) {
      best = d;
      lane = i;
    }
  }
  MoveTo(lane);
}

void Template50Player::MoveTo(int lane) {
  // The same lane is refused so that a held pointer does not restart the sound and the glide each
  // frame.
  if (lane == lineNum || lane < 0 || lane >= static_cast<int>(linePos.size())) return;
  if (swipeSound && swipeSound->audioClip) AudioPlayer::PlayAudioClip(swipeSound->audioClip, nullptr, 1, false, false);
  // The glide under way is stopped first, or two routines would move the player at once.
  moveToPosition_.Stop();
  const engine::Vector3 at = LogicalOf(playObj.get(), transform());
  const float screen = linePos[static_cast<std::size_t>(lane)];
  if (engine::Camera* camera = engine::Camera::main()) {
    // Only the coordinate across the lanes comes from the lane; the other keeps its present value.
    linePosition = horizontal ? engine::Vector2(camera->ScreenToWorldPoint(engine::Vector3(screen, 0, 0)).x, at.y)
                              : engine::Vector2(at.x, camera->ScreenToWorldPoint(engine::Vector3(0, screen, 0)).y);
  }
  moveToPosition_ = StartRoutine(MoveToPosition());
  // The lane counts as taken when the glide begins, not when it arrives.
  lineNum = lane;
}

// Glides to linePosition over several frames and ends within 0.01 units of it. MoveTowards does
// not overshoot, so the player cannot swing around the target.
engine::Routine Template50Player::MoveToPosition() {
  for (;;) {
    // Fetched again in each round, because the play object may be gone after the wait.
    PlayObj* obj = playObj.get();
    const engine::Vector3 at = LogicalOf(obj, transform());
    if (engine::Vector2::Distance(engine::Vector2(at.x, at.y), linePosition) <= 0.01f) break;
    const engine::Vector2 next = engine::Vector2::MoveTowards(
        engine::Vector2(at.x, at.y), linePosition, engine::GetTime().deltaTime * static_cast<float>(movementSpeed) * 8);
    const engine::Vector3 to(next.x, next.y, zIndex);
    // The transform and the logical position are written together, so neither pulls the player
    // back to an old place.
    transform().SetPosition(to);
    if (obj) obj->SetPosition(to);
    co_await engine::WaitFrame{};
  }
}

bool Template50Player::ShootBullet() {
  if (fireTimer > 0 || !bullet) return false;
  // The wait starts before a bullet is found, so a failed attempt also delays the next one.
  fireTimer = fireRate;
  const engine::Vector3 at = LogicalOf(playObj.get(), transform());
  Template50Bullet* shot = nullptr;
  // The bullet that has waited longest goes first, and handles to bullets that no longer exist are
  // dropped on the way.
  while (!usedBullets.empty() && !shot) {
    shot = usedBullets.front().get();
    usedBullets.erase(usedBullets.begin());
  }
  if (!shot) {
    engine::Handle<engine::Object> made = engine::Instantiate(bullet->object(), at, engine::Quaternion::Identity());
    shot = made ? made->GetComponent<Template50Bullet>() : nullptr;
    if (!shot) return false;
    // A bullet comes back to the pool of the player that fired it.
    if (!shot->player) shot->player = HandleAs<Template50Player>();
  }
  // Both positions are set before Shoot(), which switches the colliders on.
  if (PlayObj* obj = shot->playObj.get()) obj->SetPosition(at);
  shot->transform().SetPosition(at);
  shot->Shoot();
  return true;
}

void Template50Player::PlayShake() {
  if (ParticleShakeScreen* shake = shakeParticle.get()) shake->Play();
}

void Template50Player::OnContactBegin(const engine::Collision2D& collision) {
  if (!collision.other) return;
  auto* road = collision.other->object().GetComponent<Template50RoadObject>();
  // An object already out of play gives no reward and costs no life.
  if (!road || road->state != Template50RoadObject::GameState::ACTIVE) return;
  road->HitAction();
  const engine::Vector3 at = LogicalOf(road->playObj.get(), road->transform());
  if (road->correctObject) {
    if (CoinSystem* coins = CoinSystem::instance.get()) coins->AddCoins(road->coinsValue, at);
    if (LevelUpSystem* levels = LevelUpSystem::instance.get()) levels->AddExp(road->expValue, at);
    const PlayObj* obj = road->playObj.get();
    // Coins and experience are paid for any correct object; only one carrying the life image goes
    // on to add a life.
    if (!obj || obj->imgID != liveImgID) return;
    ++livesLeft;
    // At full lives the gain is taken back: with 3 in the list, 4 returns to 3 and no picture
    // changes.
    if (static_cast<int>(livesList.size()) < livesLeft) {
      livesLeft = static_cast<int>(livesList.size());
      return;
    }
    // The count is already raised, so going from 1 to 2 brings back entry 1.
    if (engine::Object* life = livesList[static_cast<std::size_t>(livesLeft - 1)].get()) {
      if (auto* lifeObj = life->GetComponent<PlayObj>()) {
        lifeObj->StopSlotAnimation(Event::END);
        lifeObj->PlaySlotAnimation(Event::START);
      }
      life->SetActive(true);
    }
    return;
  }
  if (PlayObj* obj = playObj.get()) obj->TriggerEvent(Event::WRONG);
  PlayShake();
  // Without life objects a wrong hit only shows and shakes. After failure further hits are not
  // counted, so the restart is not asked for again from here.
  if (livesList.empty() || state == GameState::STAT_FAILED) return;
  --livesLeft;
  if (livesLeft < 1) {
    // The lives go out from the back of the list, so the front one is the last to end.
    if (engine::Object* last = livesList.front().get())
      if (auto* lastObj = last->GetComponent<PlayObj>()) lastObj->PlaySlotAnimation(Event::END);
    // OnFrame does nothing in this state, so input stops during the half second before the
    // restart.
    state = GameState::STAT_FAILED;
    if (GameManager* manager = GameManager::instance.get()) manager->ForceFadeIn(true);
    Invoke("RestartScene", 0.5f);
    return;
  }
  if (livesLeft >= static_cast<int>(livesList.size())) return;
  // The count is already lowered, so going from 3 to 2 ends entry 2.
  engine::Object* life = livesList[static_cast<std::size_t>(livesLeft)].get();
  if (!life) return;
  auto* lifeObj = life->GetComponent<PlayObj>();
  // A life with an end animation plays it and stays active; one without is simply hidden.
  if (lifeObj && lifeObj->HasAnimationSlot(Event::END))
    lifeObj->PlaySlotAnimation(Event::END);
  else
    life->SetActive(false);
}

void Template50Player::RestartScene() { RunnerParts::RestartActiveScene(restartAsked_); }

}  // namespace Vantor
