#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/data_asset.h"

namespace Vantor {

// The framework's bank of default sounds, the resource "DefaultSounds" of the game's data.
class ScriptableDefaultSounds : public engine::DataAsset {
  ENGINE_CLASS(ScriptableDefaultSounds, engine::DataAsset)

 public:
  static constexpr const char* RESOURCE_NAME = "DefaultSounds";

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

  static void Describe(engine::DataAssetBuilder<ScriptableDefaultSounds>& d) {
    d.Field("vantorClick", &ScriptableDefaultSounds::vantorClick)
        .Field("vantorCompleted", &ScriptableDefaultSounds::vantorCompleted)
        .Field("vantorCorrect", &ScriptableDefaultSounds::vantorCorrect)
        .Field("vantorPhoto", &ScriptableDefaultSounds::vantorPhoto)
        .Field("vantorTrash", &ScriptableDefaultSounds::vantorTrash)
        .Field("vantorUnlock", &ScriptableDefaultSounds::vantorUnlock)
        .Field("vantorWrong", &ScriptableDefaultSounds::vantorWrong)
        .Field("vantorAdShown", &ScriptableDefaultSounds::vantorAdShown)
        .Field("vantorBuy", &ScriptableDefaultSounds::vantorBuy)
        .Field("vantorCheering", &ScriptableDefaultSounds::vantorCheering);
  }
};

}  // namespace Vantor
