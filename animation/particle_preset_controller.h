#pragma once

#include <vector>

#include "animation/particle_slot.h"
#include "engine/component.h"
#include "framework/play_obj.h"

namespace Kestrova::Particles {

// The particle slots of one object: play objects and templates play particles by event through it.
// Keys are meant to be unique; lookups take the first slot of a key, and keys without a slot are
// ignored by every operation.
class ParticlePresetController : public engine::Component {
  ENGINE_CLASS(ParticlePresetController, engine::Component)

 public:
  // Scene data; an empty list stands for none.
  std::vector<ParticleSlot> m_particleSlots;

  static void Describe(engine::ComponentBuilder<ParticlePresetController>& d);

  // The first slot of the key, or null.
  ParticleSlot* GetSlot(Vantor::PlayObj::Event key);
  void PlaySlot(Vantor::PlayObj::Event key);
  // Plays the slot and keeps its emitter spawning; a one-shot emitter repeats its burst.
  void LoopSlot(Vantor::PlayObj::Event key);
  // Stops the slot and ends its emitter's spawning, a loop of a one-shot emitter included.
  void StopSlot(Vantor::PlayObj::Event key);
  // Appends the slot unless one of its key exists.
  void AddSlot(const ParticleSlot& slot);
  // The list itself, for callers that copy slots.
  std::vector<ParticleSlot>& GetSlotsList() { return m_particleSlots; }
};

}  // namespace Kestrova::Particles
