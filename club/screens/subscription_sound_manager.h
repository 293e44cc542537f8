#pragma once

#include <memory>
#include <vector>

#include "club/screens/sound_so.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace Kestrova::Subscription::UI {

// Plays the club's sounds through one audio source, silent while the club's sounds are muted or
// the engine's listener is paused. The first manager serves; a later one removes itself.
class SubscriptionSoundManager : public engine::Component {
  ENGINE_CLASS(SubscriptionSoundManager, engine::Component)

 public:
  static engine::Handle<SubscriptionSoundManager> instance;

  engine::Handle<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<SoundSO>> sounds;

  static void Describe(engine::ComponentBuilder<SubscriptionSoundManager>& d) {
    d.Field("audioSource", &SubscriptionSoundManager::audioSource).Field("sounds", &SubscriptionSoundManager::sounds);
  }

  // The first sound of the list of that kind.
  static void PlaySound(SubscriptionSound sound);
  static void PlaySound(const SoundSO* soundSO);

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  static bool Silent();
};

}  // namespace Kestrova::Subscription::UI
