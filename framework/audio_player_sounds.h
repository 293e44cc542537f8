#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace Vantor {

// The framework's default clips as a scene component kept for the whole run: the first one becomes
// `instance` and survives scene loads, a later one removes its object at once. Callers take a clip
// only while `instance` exists and play none otherwise.
class AudioPlayerSounds : public engine::Component {
  ENGINE_CLASS(AudioPlayerSounds, engine::Component)

 public:
  static engine::Handle<AudioPlayerSounds> instance;

  std::shared_ptr<engine::AudioClip> vantorClick;
  std::shared_ptr<engine::AudioClip> vantorCompleted;
  std::shared_ptr<engine::AudioClip> vantorCorrect;
  std::shared_ptr<engine::AudioClip> vantorPhoto;
  std::shared_ptr<engine::AudioClip> vantorTrash;
  std::shared_ptr<engine::AudioClip> vantorUnlock;
  std::shared_ptr<engine::AudioClip> vantorWrong;
  std::shared_ptr<engine::AudioClip> vantorAdShown;
  std::shared_ptr<engine::AudioClip> vantorBuy;
  std::shared_ptr<engine::AudioClip> vantorCheering;

  static void Describe(engine::ComponentBuilder<AudioPlayerSounds>& d) {
    d.Field("vantorClick", &AudioPlayerSounds::vantorClick)
        .Field("vantorCompleted", &AudioPlayerSounds::vantorCompleted)
        .Field("vantorCorrect", &AudioPlayerSounds::vantorCorrect)
        .Field("vantorPhoto", &AudioPlayerSounds::vantorPhoto)
        .Field("vantorTrash", &AudioPlayerSounds::vantorTrash)
        .Field("vantorUnlock", &AudioPlayerSounds::vantorUnlock)
        .Field("vantorWrong", &AudioPlayerSounds::vantorWrong)
        .Field("vantorAdShown", &AudioPlayerSounds::vantorAdShown)
        .Field("vantorBuy", &AudioPlayerSounds::vantorBuy)
        .Field("vantorCheering", &AudioPlayerSounds::vantorCheering);
  }

  static void ResetForTests() { instance.reset(); }

 protected:
  void OnCreate() override;
};

}  // namespace Vantor
