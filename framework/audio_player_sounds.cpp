/*
 * Settles at creation whether a component becomes the shared instance or is removed.
 */
#include "framework/audio_player_sounds.h"

#include "engine/component_registry.h"
#include "engine/engine_startup.h"
#include "engine/object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(AudioPlayerSounds);

engine::Handle<AudioPlayerSounds> AudioPlayerSounds::instance;

ENGINE_ON_STARTUP_RESET(&AudioPlayerSounds::ResetForTests);

void AudioPlayerSounds::OnCreate() {
  if (instance) {
    // Returning before the claim leaves the existing instance in place and never marks the
    // duplicate's object as kept.
    engine::RemoveImmediate(&object());
    return;
  }
  instance = HandleAs<AudioPlayerSounds>();
  engine::KeepAcrossLoads(&object());
}

}  // namespace Vantor
