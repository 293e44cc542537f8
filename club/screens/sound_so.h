#pragma once

#include <memory>

#include "club/screens/subscription_sound.h"
#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/data_asset.h"

namespace Kestrova::Subscription::UI {

// One club sound as game data: its kind, clip, volume and pitch.
class SoundSO : public engine::DataAsset {
  ENGINE_CLASS(SoundSO, engine::DataAsset)

 public:
  SubscriptionSound sound = SubscriptionSound::ButtonClick;
  std::shared_ptr<engine::AudioClip> audioClip;
  float volume = 0.5f;
  float pitch = 1;

  static void Describe(engine::DataAssetBuilder<SoundSO>& d) {
    d.Field("sound", &SoundSO::sound)
        .Field("audioClip", &SoundSO::audioClip)
        .Field("volume", &SoundSO::volume)
        .Field("pitch", &SoundSO::pitch);
  }

  SubscriptionSound Sound() const { return sound; }
  const std::shared_ptr<engine::AudioClip>& AudioClip() const { return audioClip; }
  float Volume() const { return volume; }
  float Pitch() const { return pitch; }

  // Plays this sound through the club's sound manager.
  void Play();
};

}  // namespace Kestrova::Subscription::UI
