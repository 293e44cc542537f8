/*
 * Maps play-object events to particle slots and forwards play, loop and stop to the slot GetSlot
 * finds. Looping and stopping also set the emitter's own isPlaying flag, after the slot's call.
 */
#include "animation/particle_preset_controller.h"

#include "engine/component_registry.h"

namespace Kestrova::Particles {

ENGINE_REGISTER_COMPONENT_AS(ParticlePresetController, "Kestrova.Particles.ParticlePresetController");

void ParticlePresetController::Describe(engine::ComponentBuilder<ParticlePresetController>& d) {
  d.Field("m_particleSlots", &ParticlePresetController::m_particleSlots);
}

// The pointer leads into the vector, so it must not be kept across AddSlot, which may move the
// slots.
ParticleSlot* ParticlePresetController::GetSlot(Vantor::PlayObj::Event key) {
  for (ParticleSlot& slot : m_particleSlots)
    if (slot.m_eventKey == key) return &slot;
  return nullptr;
}

void ParticlePresetController::PlaySlot(Vantor::PlayObj::Event key) {
  if (ParticleSlot* slot = GetSlot(key)) slot->Play();
}

void ParticlePresetController::LoopSlot(Vantor::PlayObj::Event key) {
  ParticleSlot* slot = GetSlot(key);
  if (!slot) return;
  slot->Play();
  if (auto* emitter = slot->particlesController()) emitter->isPlaying = true;
}

void ParticlePresetController::StopSlot(Vantor::PlayObj::Event key) {
  ParticleSlot* slot = GetSlot(key);
  if (!slot) return;
  slot->Stop();
  if (auto* emitter = slot->particlesController()) emitter->isPlaying = false;
}

void ParticlePresetController::AddSlot(const ParticleSlot& slot) {
  // A duplicate key is dropped and the slot already there stays unchanged.
  if (GetSlot(slot.m_eventKey)) return;
  m_particleSlots.push_back(slot);
}

}  // namespace Kestrova::Particles
