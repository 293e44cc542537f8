#pragma once

#include <memory>
#include <vector>

#include "animation/particle_shake_screen.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener_2d.h"
#include "framework/play_obj.h"

namespace Vantor {

// The player of the side runner, beside its play object. It keeps its place across the screen and
// moves only up and down: in the tap mode each tap jumps (twice at most in the air with a ground) and
// gravity pulls it back; in the hold mode it climbs while Space or the pointer is held and sinks when
// released. Touching a road object pays it; a correct one raises CORRECT (and one that looks like a
// life gives a life back), a wrong one raises WRONG, shakes the screen and costs a life. The last life
// lost, or a fall out of the bottom of the screen, reloads the scene.
class Template26Player : public engine::Component, public engine::ContactListener2D {
  ENGINE_CLASS(Template26Player, engine::Component)

 public:
  static constexpr int STAT_JUMP = 100;
  static constexpr int STAT_RUN = 101;
  static constexpr int STAT_FAILED = 102;
  static constexpr int STAT_ENABLED = 103;
  static constexpr int STAT_DISABLED = 104;
  static constexpr int STAT_FINISHED = 105;

  float jumpSpeed = 0;  // tap mode: shapes the fall after a jump
  std::shared_ptr<PlayObj::ApixSound> jumpSound = std::make_shared<PlayObj::ApixSound>();
  bool continuousControl = false;  // hold mode
  bool groundEnabled = false;
  bool enableRotation = false;
  float gravity = 0;
  // Run time.
  float maxY = 0;
  float minY = 0;  // the ground, world units
  engine::Handle<PlayObj> playObj;
  int state = 0;
  float initialGravity = 0;  // tap mode: the upward speed of a jump
  int jumpCount = 0;
  bool clicked = false;
  bool controlStarted = false;
  engine::Vector2 speed{0, 0};  // world units a second
  engine::Vector2 pos{0, 0};    // world position as integrated
  engine::Vector2 size{0, 0};   // world units
  float maxSpeedY = 5;
  bool skipJump = false;
  int livesLeft = 0;
  std::vector<engine::Handle<engine::Object>> livesList;  // greatest world z first
  int liveImgID = 0;
  float playerAngle = 0;
  engine::Handle<ParticleShakeScreen> shakeParticle;
  engine::Handle<engine::Collider2D> collider2D;

  static void Describe(engine::ComponentBuilder<Template26Player>& d);

  // Ascending world z.
  static int SortByZ(const engine::Object& a, const engine::Object& b);

  void ResetPosition();
  void DisableMovement(bool disable);
  void FinishMovements() { state = STAT_FINISHED; }
  void UpdatePlayerMovement();
  void UpdatePlayerPosition();
  // Above the upper limit (direction ≥ 1) or below the screen (direction < 1).
  bool IsOutOfScreen(const engine::Vector2& at, int direction) const;
  // Loads the active scene again directly, past the game manager's scene road (once a visit).
  void RestartScene();

  void OnContactBegin(const engine::Collision2D& collision) override;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  float RotationZ() const;
  void SetRotationZ(float degrees);
  // Plays the life's END slot when it has one, else switches its sprite renderer off.
  static void HideLife(engine::Object& life);

  bool restartAsked_ = false;
};

}  // namespace Vantor
