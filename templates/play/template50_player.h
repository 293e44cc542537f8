#pragma once

#include <memory>
#include <vector>

#include "animation/particle_shake_screen.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/physics/contact_listener_2d.h"
#include "engine/routine.h"
#include "framework/play_obj.h"
#include "framework/play_obj_roles.h"

namespace Vantor {

class Template50Bullet;

// The player of the lane runner, beside its play object. It stands on one of three lanes (columns
// with LEFT_AND_RIGHT, rows with UP_AND_DOWN) and glides to the lane nearest the pointer; in the
// follow-and-shoot mode the main player follows the held pointer inside the screen and fires bullets.
// Touching an active lane object takes it: a correct one pays (and, looking like a life, gives one
// back), a wrong one costs a life, and the last life lost reloads the scene. The other players ride
// along as children of the main player, which leaves their play objects' positions to it.
class Template50Player : public engine::Component, public PlayObjPositionOwner, public engine::ContactListener2D {
  ENGINE_CLASS(Template50Player, engine::Component)

 public:
  enum class GameState : int { ACTIVE = 0, START_ANIMATION = 1, STAT_FAILED = 2, DISABLED = 3 };
  enum class NavigationType : int { LEFT_AND_RIGHT = 0, UP_AND_DOWN = 1 };

  static constexpr const char* TYPE_LEFT_RIGHT = "template_50_left_right";
  static constexpr const char* TYPE_UP_DOWN = "template_50_up_down";
  static constexpr int LINE_COUNT = 3;
  static constexpr int DEFAULT_MOVE_SPEED = 140;

  GameState state = GameState::ACTIVE;
  std::shared_ptr<PlayObj::ApixSound> swipeSound;
  int fireDirection = 0;
  int movementSpeed = 0;  // lane moves at 8 ×, following at 6 × this, world units a second
  float fireRate = 0;     // tenths of a second between shots (divided by 10 at creation)
  NavigationType controlType = NavigationType::LEFT_AND_RIGHT;
  bool collision = false;
  bool touchAndHoldControl = false;
  bool mainPlayer = false;
  engine::Handle<PlayObj> playObj;
  engine::Vector2 speed{0, 0};
  engine::Vector2 movingAreaMin{0, 0};
  engine::Vector2 movingAreaMax{0, 0};
  engine::Handle<Template50Bullet> bullet;  // the model of the bullets; none: no shooting
  engine::Vector2 minPosition{0, 0};        // the area the centre may reach, world units
  engine::Vector2 maxPosition{0, 0};
  engine::Vector2 size{0, 0};
  engine::Handle<Kestrova::ScriptedAnimations::ScriptedAnimationController> animationsController;
  engine::Handle<ParticleShakeScreen> shakeParticle;
  // Lives left, one count for every player of the scene.
  static int livesLeft;
  std::vector<engine::Handle<engine::Object>> livesList;  // greatest world z first
  int liveImgID = 0;
  bool touchingHomeBtn = false;  // the current press began on the home button
  float fireTimer = 0;
  std::vector<engine::Handle<Template50Bullet>> usedBullets;  // spent bullets, for reuse
  engine::Vector2 touchPos{0, 0};
  std::vector<float> linePos;  // screen coordinates of the three lanes
  bool horizontal = false;     // lanes are columns
  int lineNum = 0;
  engine::Vector2 linePosition{0, 0};  // the target of the running lane move, world units
  float zIndex = 0;

  static void Describe(engine::ComponentBuilder<Template50Player>& d);

  // The screen coordinate of lane n: a column's x when `columns`, else a row's y.
  static float GetLinePos(int lane, bool columns);
  // Ascending world z.
  static int SortByZ(const engine::Object& a, const engine::Object& b);

  void CalculateBoundaries();
  void GetLinesPosition();
  // Moves to the lane nearest the pointer's screen coordinate (x for columns, y for rows).
  void MoveToClosestLine(float pointer);
  void MoveTo(int lane);
  // Fires one bullet; false while the fire timer runs or without a bullet model.
  bool ShootBullet();
  // Loads the active scene again directly, past the game manager's scene road (once a visit).
  void RestartScene();

  bool moving() const { return moveToPosition_.IsRunning(); }

  void OnContactBegin(const engine::Collision2D& collision) override;

  static void ResetForTests() { livesLeft = 0; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Routine MoveToPosition();
  void Follow();
  void PlayShake();

  engine::RoutineHandle moveToPosition_;  // the routine "MoveToPosition"
  bool restartAsked_ = false;             // the scene reloads once a visit
};

}  // namespace Vantor
