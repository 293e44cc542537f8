#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "framework/scriptable_default_sounds.h"

namespace Vantor {

// Plays clips on audio sources and remembers the sources whose end a scene waits for before it
// ends. Sounds play only while the game's "DefaultSounds" bank could be loaded. Static; main thread.
class AudioPlayer {
 public:
  // Plays the clip from its start on the source (none: the main camera's source, added when the
  // camera has none). With `end_check` the source is registered for IsAudioPlaying, also when
  // nothing was played; a source may be registered more than once.
  static void PlayAudioClip(const std::shared_ptr<engine::AudioClip>& audioClip, engine::AudioSource* audioSource,
                            float audioVolume = 1, bool end_check = false, bool loop = false);
  // Whether a registered source still plays. Looks at the oldest registration first: while that one
  // is gone or silent it is dropped and the next is looked at.
  static bool IsAudioPlaying();

  // The bank, loaded by name at first use; none when the resource is missing or of another class.
  static const std::shared_ptr<ScriptableDefaultSounds>& defaultSounds();
  static const std::vector<engine::Handle<engine::AudioSource>>& audioSourceList() { return audioSourceList_; }

  static void ResetForTests();

 private:
  static void EnsureSetUp();

  static bool setUp_;
  static std::shared_ptr<ScriptableDefaultSounds> defaultSounds_;
  static std::vector<engine::Handle<engine::AudioSource>> audioSourceList_;
};

}  // namespace Vantor
