#pragma once

#include <memory>
#include <string>

#include "animation/particle_preset_controller.h"
#include "animation/scripted_animations/animation_hide.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "framework/play_obj.h"

namespace Vantor {

// An object that crosses the lane runner's screen along one lane, beside its play object. Those placed
// in the scene are data objects: they hide at once and serve as the models the template copies; the
// copies enter from beyond the screen's edge, travel at `speed` / 10 units a second in the direction
// of `angle`, and end once they have left the screen or, when hit, once their end animations have
// played. The "hide" animation kind leaves it enabled.
class Template50RoadObject : public engine::Component, public Kestrova::ScriptedAnimations::KeptEnabledByHide {
  ENGINE_CLASS(Template50RoadObject, engine::Component)

 public:
  enum class GameState : int { ACTIVE = 0, FADE_OUT = 1, DISABLED = 2, WAITING_FOR_SOUND_END = 3, ENDED = 4 };
  static constexpr int LINE_COUNT = 3;

  GameState state = GameState::ACTIVE;
  int coinsValue = 0;
  int expValue = 0;
  int angle = 0;  // degrees: multiples of 180 sideways (0 rightward), 90 down, others up
  int speed = 0;  // tenths of a world unit a second
  int health = 0;
  int side = 0;  // the sign of the travel along its axis
  std::string sceneLinkOnHit;
  bool addLive = false;
  bool correctObject = false;
  bool horizontal = false;  // travels sideways
  std::shared_ptr<PlayObj::ApixSound> hitSound;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Vector2 size{0, 0};  // screen pixels
  engine::Handle<PlayObj> playObj;
  bool isRoadObjectData = true;  // false for copies
  engine::Handle<engine::SkeletonAnimation> skeAnimation;
  engine::Handle<Kestrova::Particles::ParticlePresetController> particlePresetController;
  engine::Handle<Kestrova::ScriptedAnimations::ScriptedAnimationController> animationController;
  engine::Vector3 startPosition{0, 0, 0};  // world units
  engine::Handle<engine::AudioSource> audioSource;
  // A copy's data object: a pooled copy comes back only for the object it was made from.
  engine::Handle<Template50RoadObject> dataObject;

  static void Describe(engine::ComponentBuilder<Template50RoadObject>& d);

  // The screen coordinate of lane n across this object's travel: a row's y for sideways travel (the
  // rows the players of UP_AND_DOWN stand on), else a column's x.
  float GetLinePos(int lane) const;
  void SetStartPos(float lane);
  void HitAction();
  void HideObject();
  void UpdatePosition();
  Template50RoadObject* DuplicateRoadObject();
  void DuplicateSkeletonComponent(Template50RoadObject& copy);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // Fills the references the scene data left unset from the object's own components.
  void FindComponents();
  engine::Vector3 LogicalPosition() const;
  void SetLogicalPosition(const engine::Vector3& at);
};

}  // namespace Vantor
