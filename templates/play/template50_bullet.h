#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener_2d.h"
#include "framework/play_obj.h"

namespace Vantor {

class Template50Player;

// A bullet of the lane runner, beside its play object. It flies along `fireDirection` at `speed`
// units a second, knocks out the active wrong lane objects it meets and flies on; once it has left
// the screen it goes back to its player's pool (its colliders go off a unit before the edge).
class Template50Bullet : public engine::Component, public engine::ContactListener2D {
  ENGINE_CLASS(Template50Bullet, engine::Component)

 public:
  enum class GameState : int { ACTIVE = 0, DISABLED = 1 };

  GameState state = GameState::ACTIVE;
  std::shared_ptr<engine::AudioClip> shootSound;
  engine::Handle<Template50Player> player;  // whose pool takes the bullet back
  engine::Handle<PlayObj> playObj;
  engine::Vector3 fireDirection{0, 0, 0};
  float speed = 10;
  engine::Handle<engine::AudioSource> audioSource;
  engine::Vector2 size{0, 0};  // screen pixels

  static void Describe(engine::ComponentBuilder<Template50Bullet>& d);

  void Shoot();
  // Every 2D collider of the bullet's object on or off.
  void EnableCollider(bool on);

  void OnContactBegin(const engine::Collision2D& collision) override;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  // The object's colliders, found at the first switch: a shot then allocates nothing.
  std::vector<engine::Handle<engine::Collider2D>> colliders_;
  bool collidersFound_ = false;
};

}  // namespace Vantor
