#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/type_builder.h"

namespace Vantor {

// The framework's ten default clips. The scene component and the data asset that carry them derive
// from this record and declare the clips with DescribeClips, so their data keeps the clips as flat
// fields ("vantorClick": "Sounds/vantor_click", ...).
struct DefaultSoundClips {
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

  // Adds the ten clip fields to the description of any type deriving from this record.
  template <class Builder>
  static void DescribeClips(Builder& d) {
    d.Field("vantorClick", &DefaultSoundClips::vantorClick)
        .Field("vantorCompleted", &DefaultSoundClips::vantorCompleted)
        .Field("vantorCorrect", &DefaultSoundClips::vantorCorrect)
        .Field("vantorPhoto", &DefaultSoundClips::vantorPhoto)
        .Field("vantorTrash", &DefaultSoundClips::vantorTrash)
        .Field("vantorUnlock", &DefaultSoundClips::vantorUnlock)
        .Field("vantorWrong", &DefaultSoundClips::vantorWrong)
        .Field("vantorAdShown", &DefaultSoundClips::vantorAdShown)
        .Field("vantorBuy", &DefaultSoundClips::vantorBuy)
        .Field("vantorCheering", &DefaultSoundClips::vantorCheering);
  }
  static void Describe(engine::RecordBuilder<DefaultSoundClips>& d) { DescribeClips(d); }
};

}  // namespace Vantor
