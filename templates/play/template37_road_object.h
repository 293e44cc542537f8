#pragma once

#include "animation/particle_preset_controller.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine.h"
#include "framework/play_obj.h"
#include "templates/play/template21_object.h"

namespace Vantor {

// A tappable object that travels straight across the screen, beside its play object. Those placed in
// the scene are data objects: they hide at once and serve as the models the template copies. A copy
// moves at `speed` / 10 units a second in the direction of `angle` (0 right, 90 down, 180 left, 270
// up; any other angle stands still) until it leaves the screen or is tapped: a correct one pays and is
// done, a wrong one shakes the screen and costs a life, and is done at once, after its CLICK animation
// or (with an END animation) not at all.
class Template37RoadObject : public Template21Object {
  ENGINE_CLASS(Template37RoadObject, Template21Object)

 public:
  int angle = 0;
  int resID = 0;
  float speed = 0;  // tenths of a world unit a second
  engine::Handle<PlayObj> playObj;
  engine::Vector2 speedVector{0, 0};  // world units a second
  bool destroyed = false;             // done: the template removes it
  engine::Handle<Kestrova::ScriptedAnimations::ScriptedAnimationController> animationController;
  engine::Vector2 screenThreshold{0, 0};  // pixels beyond the screen's edge
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  bool isRoadObjectData = true;  // false for copies
  engine::Handle<engine::SkeletonAnimation> skeAnimation;
  engine::Handle<Kestrova::Particles::ParticlePresetController> particlePresetController;
  bool waitToDestroy = false;  // frozen: no more movement and no more taps
  engine::Vector2 size{0, 0};  // pixels
  engine::Vector2 startPosition{0, 0};

  static void Describe(engine::ComponentBuilder<Template37RoadObject>& d);

  void SetClick() override;
  // Whether it has left the screen (by `screenThreshold` pixels) in its direction of travel.
  bool IsOutsideScreen() const;
  Template37RoadObject* DuplicateRoadObject();
  void DuplicateSkeletonComponent(Template37RoadObject& copy);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Routine WaitForAnimationEnds();
};

}  // namespace Vantor
