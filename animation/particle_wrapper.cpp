/*
 * Configures and runs an optional particle system and an optional animator on the same object.
 * OnCreate looks both up, ApplyData copies the settings into the transform and the system, and
 * Play and Stop switch both together. Later uses go through the has-flag and the handle, so a
 * component that was absent, or whose handle has become empty, is skipped.
 */
#include "animation/particle_wrapper.h"

#include "engine/component_registry.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/particles/gradient.h"
#include "engine/particles/min_max_curve.h"
#include "engine/particles/min_max_gradient.h"
#include "engine/render/texture.h"
#include "engine/transform.h"

ENGINE_REGISTER_COMPONENT(ParticleWrapper);

namespace {

// Scales a start value; curves are left alone.
void Scale(engine::MinMaxCurve& curve, float factor) {
  if (curve.mode == engine::CurveMode::Constant) {
    curve.constant *= factor;
  } else if (curve.mode == engine::CurveMode::TwoConstants) {
    curve.constantMin *= factor;
    curve.constantMax *= factor;
  }
}

// Six colours spaced 0.2 apart from red to yellow; both alpha keys are 1, so the colours stay
// opaque.
engine::MinMaxGradient Rainbow() {
  engine::Gradient g;
  g.colorKeys = {{engine::Color::Red(), 0.0f},  {engine::Color::Magenta(), 0.2f}, {engine::Color::Blue(), 0.4f},
                 {engine::Color::Cyan(), 0.6f}, {engine::Color::Green(), 0.8f},   {engine::Color::Yellow(), 1.0f}};
  g.alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
  engine::MinMaxGradient colour;
  colour.mode = engine::GradientMode::Gradient;
  colour.gradient = g;
  return colour;
}

}  // namespace

void ParticleWrapper::Describe(engine::ComponentBuilder<ParticleWrapper>& d) {
  d.Field("amount", &ParticleWrapper::amount)
      .Field("speed", &ParticleWrapper::speed)
      .Field("size", &ParticleWrapper::size)
      .Field("randomColor", &ParticleWrapper::randomColor)
      .Field("imageRes", &ParticleWrapper::imageRes)
      .Field("anchor", &ParticleWrapper::anchor)
      .Field("bound", &ParticleWrapper::bound)
      .Field("direction", &ParticleWrapper::direction)
      .Method("ApplyData", &ParticleWrapper::ApplyData)
      .Method("Play", &ParticleWrapper::Play)
      .Method("Stop", &ParticleWrapper::Stop);
}

void ParticleWrapper::OnCreate() {
  if (auto* system = object().GetComponent<engine::ParticleSystem>()) {
    particleSystem = system->HandleAs<engine::ParticleSystem>();
    hasParticleSystem = true;
  }
  if (auto* found = object().GetComponent<engine::Animator>()) {
    animator = found->HandleAs<engine::Animator>();
    hasAnimator = true;
    // Held off until Play enables it, so the animation does not run from creation on.
    found->SetEnabled(false);
  }
}

void ParticleWrapper::ApplyData() {
  engine::Transform& t = transform();
  const float ratio = static_cast<float>(SCREEN_SPACE_RATIO);
  t.SetLocalPosition(anchor / ratio);
  t.SetLocalScale(engine::Vector3(1, 1, 1));

  if (engine::ParticleSystem* system = hasParticleSystem ? particleSystem.get() : nullptr) {
    // Without a picture the system keeps its own.
    if (imageRes && imageRes->texture()) system->mainTextureName = imageRes->texture()->name;
    // The emission shape is flat: bound gives its width and height, divided by the same ratio as
    // the anchor.
    system->shapeScale = engine::Vector3(bound.x / ratio, bound.y / ratio, 0);
    // This switch covers more than colour: without it the system also keeps its own particle
    // limit, start speed and start size.
    if (randomColor) {
      system->maxParticles = amount;
      // The setting is relative to the system's current value: a speed equal to SETTING_RATIO
      // gives a factor of 1 and changes nothing.
      Scale(system->startSpeed, speed / static_cast<float>(SETTING_RATIO));
      Scale(system->startSize, size / static_cast<float>(SETTING_RATIO));
      system->startColor = Rainbow();
    }
  }

  // Read after the position was set above, since the turn is the angle between the new local
  // position and `direction`.
  const engine::Vector3& p = t.localPosition();
  const float turn = engine::Vector2::Angle(engine::Vector2(p.x, p.y), direction);
  t.SetLocalRotation(engine::Quaternion::Euler(0, 0, turn));
}

void ParticleWrapper::Play() {
  if (engine::ParticleSystem* system = hasParticleSystem ? particleSystem.get() : nullptr) system->Play();
  if (engine::Animator* found = hasAnimator ? animator.get() : nullptr) found->SetEnabled(true);
}

void ParticleWrapper::Stop() {
  if (engine::ParticleSystem* system = hasParticleSystem ? particleSystem.get() : nullptr) system->Stop();
  if (engine::Animator* found = hasAnimator ? animator.get() : nullptr) found->SetEnabled(false);
}
