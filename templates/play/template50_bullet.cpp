/*
 * Flies a pooled bullet and lets it knock out wrong lane objects. The player places it and calls
 * Shoot(), which makes it active; OnFrame then moves it until it has left the screen and hands it
 * to its owner's usedBullets. A hit switches off the colliders but not the flight, so the bullet
 * still finds its way back to the pool.
 */
#include "templates/play/template50_bullet.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/transform.h"
#include "templates/play/template50_player.h"
#include "templates/play/template50_road_object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template50Bullet);

void Template50Bullet::Describe(engine::ComponentBuilder<Template50Bullet>& d) {
  d.Field("state", &Template50Bullet::state)
      .Field("shootSound", &Template50Bullet::shootSound)
      .Field("player", &Template50Bullet::player)
      .Field("fireDirection", &Template50Bullet::fireDirection);
}

void Template50Bullet::OnCreate() {
  if (auto* obj = GetComponent<PlayObj>()) playObj = obj->HandleAs<PlayObj>();
  audioSource = object().AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
  engine::Vector3 bounds(0, 0, 0);
  if (const auto* sprite = GetComponent<engine::SpriteRenderer>())
    bounds = sprite->bounds().size();
  else if (const auto* collider = GetComponent<engine::PolygonCollider2D>())
    bounds = collider->bounds().size();
  const engine::Vector3 scale = transform().localScale();
  // At 100 pixels a unit, bounds 0.4 wide at scale 1 give 40. With neither a sprite nor a polygon
  // collider the size stays 0.
  size = engine::Vector2(bounds.x * scale.x * 100, bounds.y * scale.y * 100);
  state = GameState::ACTIVE;
}

// The bullet must already stand at its new place, because its colliders come on here and could
// otherwise touch something at the old one.
void Template50Bullet::Shoot() {
  SetEnabled(true);
  if (engine::AudioSource* source = audioSource.get(); source && shootSound) {
    source->clip = shootSound;
    source->Play();
  }
  state = GameState::ACTIVE;
  EnableCollider(true);
}

void Template50Bullet::EnableCollider(bool on) {
  if (!collidersFound_) {
    for (auto* collider : object().GetComponents<engine::Collider2D>())
      colliders_.push_back(collider->HandleAs<engine::Collider2D>());
    collidersFound_ = true;
  }
  // Only colliders in the other state are switched, so the repeated calls near the edge change
  // nothing. Colliders added after the first call are not in the list.
  for (const auto& handle : colliders_)
    if (engine::Collider2D* collider = handle.get(); collider && collider->enabled() != on) collider->SetEnabled(on);
}

void Template50Bullet::OnFrame() {
  if (state != GameState::ACTIVE) return;
  PlayObj* obj = playObj.get();
  const bool logical = obj && obj->logicalTransformTaken();
  engine::Vector3 at = logical ? obj->position() : transform().position();
  // The direction is not normalised: its length multiplies `speed`. At length 1, speed 10 and a
  // frame of 0.02 seconds, the step is 0.2 units.
  at = at + fireDirection * (speed * engine::GetTime().deltaTime);
  if (logical)
    obj->SetPosition(at);
  else
    transform().SetPosition(at);

  // Past the screen's rectangle on any side the bullet goes back to its player's pool; its colliders
  // go off a unit before, so that nothing beyond the edge is hit.
  const engine::Screen& screen = engine::Engine::Current().screen();
  const float halfW = static_cast<float>(screen.width / 100), halfH = static_cast<float>(screen.height / 100);
  // The margin is one and a half times the bullet's size. A width of 40 pixels gives 0.6 units, so
  // with halfW at 10 the bullet leaves play beyond 10.6.
  const float marginX = 1.5f * size.x / 100, marginY = 1.5f * size.y / 100;
  if (at.x < -halfW - marginX || at.x > halfW + marginX || at.y < -halfH - marginY || at.y > halfH + marginY) {
    // The early return at the top now skips this bullet, so it enters the pool only once per shot.
    state = GameState::DISABLED;
    if (Template50Player* owner = player.get()) owner->usedBullets.push_back(HandleAs<Template50Bullet>());
  }
  if (at.x - 1 < -halfW || at.x + 1 > halfW || at.y - 1 < -halfH || at.y + 1 > halfH) EnableCollider(false);
}

void Template50Bullet::OnContactBegin(const engine::Collision2D& collision) {
  if (state == GameState::DISABLED || !collision.other) return;
  auto* road = collision.other->object().GetComponent<Template50RoadObject>();
  // Correct objects and those no longer active are ignored, and the bullet keeps its colliders.
  if (!road || road->state != Template50RoadObject::GameState::ACTIVE || road->correctObject) return;
  road->HitAction();
  EnableCollider(false);
}

}  // namespace Vantor
