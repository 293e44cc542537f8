/*
 * Playback and the end check share static state that is set up on first use. PlayAudioClip appends
 * sources to a list, and IsAudioPlaying removes finished ones from its front. The startup reset
 * clears everything, so the next use loads the bank again.
 */
#include "framework/audio_player.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace Vantor {

bool AudioPlayer::setUp_ = false;
std::shared_ptr<ScriptableDefaultSounds> AudioPlayer::defaultSounds_;
std::vector<engine::Handle<engine::AudioSource>> AudioPlayer::audioSourceList_;

void AudioPlayer::EnsureSetUp() {
  if (setUp_) return;
  // Set before loading, so a missing bank is not looked for again until ResetForTests.
  setUp_ = true;
  audioSourceList_.clear();
  auto& resources = engine::Engine::Current().resources();
  // Loaded as any data asset so that a record of another class reads as none instead of failing.
  defaultSounds_ = std::dynamic_pointer_cast<ScriptableDefaultSounds>(
      resources.Exists<engine::DataAsset>(ScriptableDefaultSounds::RESOURCE_NAME)
          ? resources.Load<engine::DataAsset>(ScriptableDefaultSounds::RESOURCE_NAME)
          : nullptr);
}

const std::shared_ptr<ScriptableDefaultSounds>& AudioPlayer::defaultSounds() {
  EnsureSetUp();
  return defaultSounds_;
}

void AudioPlayer::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& audioClip, engine::AudioSource* audioSource,
                                float audioVolume, bool end_check, bool loop) {
  EnsureSetUp();
  if (!audioSource) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
      engine::Engine::Current().log().Warning("AudioPlayer.PlayAudioClip - no source and no main camera");
      return;
    }
    engine::Object& holder = camera->object();
    audioSource = holder.GetComponent<engine::AudioSource>();
    // The added source stays on the camera's object, so later calls without a source reuse it and
    // replace its clip.
    if (!audioSource) audioSource = holder.AddComponent<engine::AudioSource>();
    if (!audioSource) return;
  }
  // Without a bank the source's clip, loop flag and volume stay untouched.
  if (defaultSounds_) {
    audioSource->clip = audioClip;
    audioSource->loop = loop;
    audioSource->volume = audioVolume;
    audioSource->Play();
  }
  // Stored as a handle, so a source removed later reads as null in IsAudioPlaying.
  if (end_check) audioSourceList_.push_back(audioSource->HandleAs<engine::AudioSource>());
}

bool AudioPlayer::IsAudioPlaying() {
  EnsureSetUp();
  // With silent, playing and silent sources in the list, the first is dropped, the second gives
  // true, and the third stays unexamined until the second ends.
  while (!audioSourceList_.empty()) {
    const engine::AudioSource* first = audioSourceList_.front().get();
    if (first && first->isPlaying()) return true;
    audioSourceList_.erase(audioSourceList_.begin());
  }
  return false;
}

void AudioPlayer::ResetForTests() {
  setUp_ = false;
  defaultSounds_.reset();
  audioSourceList_.clear();
}

ENGINE_ON_STARTUP_RESET(&AudioPlayer::ResetForTests);

}  // namespace Vantor
