#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "framework/default_sound_clips.h"

namespace Vantor {

// The framework's default clips as a scene component kept for the whole run: the first one becomes
// `instance` and survives scene loads, a later one removes its object at once. Callers take a clip
// only while `instance` exists and play none otherwise.
class AudioPlayerSounds : public engine::Component, public DefaultSoundClips {
  ENGINE_CLASS(AudioPlayerSounds, engine::Component)

 public:
  static engine::Handle<AudioPlayerSounds> instance;

  static void Describe(engine::ComponentBuilder<AudioPlayerSounds>& d) { DescribeClips(d); }

  static void ResetForTests() { instance.reset(); }

 protected:
  void OnCreate() override;
};

}  // namespace Vantor
