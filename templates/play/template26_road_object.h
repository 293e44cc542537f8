#pragma once

#include <memory>

#include "animation/particle_preset_controller.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite_renderer.h"
#include "framework/play_obj.h"

namespace Vantor {

// An object that crosses the side runner's screen, beside its play object. Those placed in the scene
// are data objects: they hide at once and serve as the models the template copies. A copy enters
// beyond the screen's edge at its data object's height and slides across at (`speed` div 10) units a
// second; an `angle` that is no multiple of 180 travels up or down instead, in beyond the edge its
// `side` names (−1 the top, +1 the bottom) and out past the other. It disappears once it has left the
// screen or the player has touched it, and is deleted once its sounds and animations have ended.
class Template26RoadObject : public engine::Component {
  ENGINE_CLASS(Template26RoadObject, engine::Component)

 public:
  static constexpr int STAT_ACTIVE = 100;
  static constexpr int STAT_DISAPPEARING = 101;
  static constexpr int STAT_WAITING_FOR_SOUND_END = 102;
  static constexpr int STAT_DELETED = 103;

  int angle = 0;  // degrees: multiples of 180 sideways (0 rightward), others up or down
  int speed = 0;  // (speed div 10) world units a second
  int coinsValue = 0;
  int expValue = 0;
  bool randomPos = false;
  bool adaptToScreen = false;
  bool addLive = false;
  bool liveObject = false;
  bool correctObject = false;
  std::shared_ptr<PlayObj::ApixSound> hitSound = std::make_shared<PlayObj::ApixSound>();
  bool isRoadObjectData = true;  // false for copies
  bool paused = false;
  // Run time.
  int side = 0;  // the sign of the travel along its axis
  int state = 0;
  bool horizontal = false;
  bool disappeared = false;  // vanished without an end animation
  engine::Handle<PlayObj> playObj;
  engine::Vector2 size{0, 0};  // screen pixels
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Handle<engine::SkeletonAnimation> skeAnimation;
  engine::Handle<Kestrova::Particles::ParticlePresetController> particlePresetController;
  engine::Handle<Kestrova::ScriptedAnimations::ScriptedAnimationController> animationController;
  bool collected = false;  // touched or gone: it no longer counts

  static void Describe(engine::ComponentBuilder<Template26RoadObject>& d);

  void SetStartPos();
  void SetVisible(bool visible);
  void UpdateMovement();
  // The hit clip once at the main camera, with the record's volume.
  void PlayHitSound();
  void Disappear();
  Template26RoadObject* DuplicateRoadObject();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void FindComponents();
};

}  // namespace Vantor
