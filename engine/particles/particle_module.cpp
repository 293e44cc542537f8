/*
 * Keeps handles to particle systems and steps the live ones with the frame's delta time and
 * number; adding a listed system again changes nothing.
 */
#include "engine/particles/particle_module.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/particles/particle_system.h"

namespace engine {

void ParticleModule::Add(ParticleSystem& system) {
  for (auto& h : systems_)
    if (h.get() == &system) return;
  systems_.push_back(system.HandleAs<ParticleSystem>());
}

void ParticleModule::Drop(ParticleSystem& system) {
  std::erase_if(systems_, [&](const Handle<ParticleSystem>& h) { return !h || h.get() == &system; });
}

void ParticleModule::OnFrameUpdate() {
  // The loop runs over a copy, so an Add or Drop made meanwhile cannot invalidate its iterators.
  auto current = systems_;
  for (auto& h : current)
    if (h) h->Step(engine_.time().deltaTime, engine_.time().frameCount);
  std::erase_if(systems_, [](const Handle<ParticleSystem>& h) { return !h; });
}

}  // namespace engine
