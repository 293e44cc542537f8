/*
 * Sound requests, by kind or by SoundSO, end at the serving manager's audio source. A request is
 * dropped, not queued, when it cannot be played at that moment.
 */
#include "club/screens/subscription_sound_manager.h"

#include "club/screens/subscription_utils.h"
#include "engine/audio/audio_source.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/object.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(SubscriptionSoundManager);
ENGINE_REGISTER_DATA_ASSET(SoundSO);

engine::Handle<SubscriptionSoundManager> SubscriptionSoundManager::instance;
ENGINE_ON_STARTUP_RESET([] { SubscriptionSoundManager::instance = {}; });

void SoundSO::Play() { SubscriptionSoundManager::PlaySound(this); }

// The missing manager is tested first, and the PlaySound overloads rely on it: they use instance
// unchecked once this returns false.
bool SubscriptionSoundManager::Silent() {
  return !instance || SubscriptionUtils::SubscriptionSoundsMuted() || engine::Engine::Current().audioListener().pause;
}

void SubscriptionSoundManager::PlaySound(SubscriptionSound sound) {
  if (Silent()) return;
  const SoundSO* found = nullptr;
  // Null entries are skipped; when no entry matches, found stays null and the other overload
  // returns without playing.
  for (const auto& candidate : instance->sounds)
    if (candidate && candidate->sound == sound) {
      found = candidate.get();
      break;
    }
  PlaySound(found);
}

void SubscriptionSoundManager::PlaySound(const SoundSO* soundSO) {
  if (!soundSO || Silent()) return;
  engine::AudioSource* source = instance->audioSource.get();
  if (!source) return;
  // Volume and pitch belong to the shared source, so they are set anew for each sound before it
  // plays.
  source->volume = soundSO->volume;
  source->pitch = soundSO->pitch;
  if (soundSO->audioClip) source->PlayOneShot(soundSO->audioClip);
}

void SubscriptionSoundManager::OnCreate() {
  if (instance && instance.get() != this) {
    // Only this component goes; its object and whatever else sits on it stay.
    engine::Remove(this);
    return;
  }
  instance = HandleAs<SubscriptionSoundManager>();
}

void SubscriptionSoundManager::OnRemoved() {
  if (instance.get() == this) instance = {};
}

}  // namespace Kestrova::Subscription::UI
