#pragma once

#include "animation/particles_controller.h"
#include "engine/handle.h"
#include "engine/type_builder.h"
#include "framework/play_obj.h"

namespace Kestrova::Particles {

// Binds one play-object event to one particle emitter. The emitter may be unset or removed; the
// slot then plays and stops nothing.
struct ParticleSlot {
  Vantor::PlayObj::Event m_eventKey = Vantor::PlayObj::Event::NONE;
  engine::Handle<ParticlesController> m_particleWrapper;

  ParticleSlot() = default;
  ParticleSlot(Vantor::PlayObj::Event key, engine::Handle<ParticlesController> emitter)
      : m_eventKey(key), m_particleWrapper(std::move(emitter)) {}

  static void Describe(engine::RecordBuilder<ParticleSlot>& d) {
    d.Field("m_eventKey", &ParticleSlot::m_eventKey).Field("m_particleWrapper", &ParticleSlot::m_particleWrapper);
  }

  Vantor::PlayObj::Event eventKey() const { return m_eventKey; }
  ParticlesController* particlesController() const { return m_particleWrapper.get(); }

  void Play() const {
    if (auto* emitter = particlesController()) emitter->Play();
  }
  void Stop() const {
    if (auto* emitter = particlesController()) emitter->Stop();
  }
};

}  // namespace Kestrova::Particles
