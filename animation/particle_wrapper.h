#pragma once

#include <memory>

#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"

// A thin front for an effect made with the engine's particle system and/or an animator on the same
// object: it applies a few scene values to the particle system and switches the effect on and off.
// The animator is held off until Play.
class ParticleWrapper : public engine::Component {
  ENGINE_CLASS(ParticleWrapper, engine::Component)

 public:
  static constexpr int SETTING_RATIO = 100;      // `speed` and `size` are percents
  static constexpr int SCREEN_SPACE_RATIO = 10;  // `anchor` and `bound` are in tenths of world units

  // ---- Scene data ----
  int amount = 0;
  float speed = 0;
  float size = 0;
  bool randomColor = false;
  std::shared_ptr<engine::Sprite> imageRes;
  engine::Vector3 anchor{0, 0, 0};
  engine::Vector2 bound{0, 0};
  engine::Vector2 direction{0, 0};  // only its angle counts

  // ---- Looked up at creation ----
  engine::Handle<engine::ParticleSystem> particleSystem;
  engine::Handle<engine::Animator> animator;
  bool hasParticleSystem = false;
  bool hasAnimator = false;

  static void Describe(engine::ComponentBuilder<ParticleWrapper>& d);

  // Places the object at `anchor` and, with a particle system, gives it the picture and the emission
  // area; with `randomColor` also the particle count, speed and size factors and a rainbow start colour.
  // Last, the object turns to the angle between its position and `direction`.
  void ApplyData();
  // The wrapper's own Play and Stop; a derived effect's operations of the same names are its own, and
  // a call through the wrapper reaches these.
  void Play();
  void Stop();

 protected:
  void OnCreate() override;
};
