/*
 * Moves a play clock through the states playing, paused and stopped: enabling registers the system
 * with the particle module, whose Step calls advance time_ until it wraps or ends at `duration`.
 */
#include "engine/particles/particle_system.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/particles/particle_module.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Play() {
  // Only a stopped system restarts at 0; a paused one resumes where it was.
  if (!playing_ && !paused_) time_ = 0;
  playing_ = true;
  paused_ = false;
  // A system started inside a step skips that frame's Step, so its clock first advances one frame
  // later.
  startFrame_ = Engine::Current().inStep() ? Engine::Current().time().frameCount : -1;
}

void ParticleSystem::Stop() {
  playing_ = false;
  paused_ = false;
}

void ParticleSystem::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void ParticleSystem::Step(float deltaTime, long long frame) {
  if (!playing_ || startFrame_ == frame) return;
  time_ += deltaTime * simulationSpeed;
  if (time_ + 1e-6f >= duration) {
    // With duration 5, a time of 5.2 wraps to 0.2; a duration of 0 must stay out of the loop,
    // which would not end.
    if (loop && duration > 0) {
      while (time_ + 1e-6f >= duration) time_ -= duration;
    } else {
      time_ = duration;
      playing_ = false;
    }
  }
}

void ParticleSystem::OnEnabled() {
  Engine::Current().GetModule<ParticleModule>().Add(*this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisabled() {
  Stop();
  if (auto* m = Engine::Current().FindModule<ParticleModule>()) m->Drop(*this);
}

}  // namespace engine
