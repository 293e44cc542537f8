#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace Vantor {

// The intro logo's sound; the scene data binds PlayIntroSound (for example to a logo animation event).
class IntroSoundController : public engine::Component {
  ENGINE_CLASS(IntroSoundController, engine::Component)

 public:
  engine::Handle<engine::AudioSource> audioPlayer;
  std::shared_ptr<engine::AudioClip> intro;

  static void Describe(engine::ComponentBuilder<IntroSoundController>& d) {
    d.Field("audioPlayer", &IntroSoundController::audioPlayer)
        .Field("intro", &IntroSoundController::intro)
        .Method("PlayIntroSound", &IntroSoundController::PlayIntroSound);
  }

  void PlayIntroSound() {
    if (auto* source = audioPlayer.get()) {
      source->clip = intro;
      source->Play();
    }
  }
};

}  // namespace Vantor
