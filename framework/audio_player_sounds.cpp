#include "framework/audio_player_sounds.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(AudioPlayerSounds);

engine::Handle<AudioPlayerSounds> AudioPlayerSounds::instance;

void AudioPlayerSounds::OnCreate() {
  if (instance) {
    engine::RemoveImmediate(&object());
    return;
  }
  instance = HandleAs<AudioPlayerSounds>();
  engine::KeepAcrossLoads(&object());
}

}  // namespace Vantor
