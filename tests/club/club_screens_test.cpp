#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "club/screens/sound_so.h"
#include "club/screens/subscription_sound_manager.h"
#include "club/screens/subscription_utils.h"
#include "club_popup_fixture.h"
#include "engine/audio/audio_source.h"

using namespace Kestrova::Subscription::UI;

namespace {

class ClubScreensTest : public ClubPopupTest {
 protected:
  static std::shared_ptr<SoundSO> Sound(SubscriptionSound kind, float volume, float pitch = 1) {
    auto asset = std::make_shared<SoundSO>();
    asset->sound = kind;
    asset->audioClip = std::make_shared<engine::AudioClip>("clip", 1.0f);
    asset->volume = volume;
    asset->pitch = pitch;
    return asset;
  }
  SubscriptionSoundManager* SoundManager(std::vector<std::shared_ptr<SoundSO>> sounds) {
    auto object = engine::Object::Create("Sounds");
    auto* source = object->AddComponent<engine::AudioSource>();
    auto* manager = object->AddComponent<SubscriptionSoundManager>();
    manager->audioSource = source->HandleAs<engine::AudioSource>();
    manager->sounds = std::move(sounds);
    return manager;
  }
};

TEST_F(ClubScreensTest, ClubSoundsPlayTheFirstAssetOfTheirKindOverEachOther) {
  auto click = Sound(SubscriptionSound::ButtonClick, 0.4f, 1.2f);
  SubscriptionSoundManager* manager =
      SoundManager({Sound(SubscriptionSound::Wrong, 0.7f, 0.9f), click, Sound(SubscriptionSound::Wrong, 0.1f)});
  engine::AudioSource* source = manager->audioSource.get();
  SubscriptionSoundManager::PlaySound(SubscriptionSound::Wrong);
  EXPECT_EQ(source->oneShotsPlaying(), 1);
  EXPECT_FLOAT_EQ(source->volume, 0.7f) << "the first Wrong of the list";
  click->Play();
  EXPECT_EQ(source->oneShotsPlaying(), 2) << "the second plays over the first";
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  EXPECT_FLOAT_EQ(source->pitch, 1.2f);
  SubscriptionSoundManager::PlaySound(SubscriptionSound::Cheer);
  EXPECT_EQ(source->oneShotsPlaying(), 2) << "no Cheer in the list";

  engine::Handle<SubscriptionSoundManager> second = SoundManager({})->HandleAs<SubscriptionSoundManager>();
  engine->Step(0.02f);
  EXPECT_FALSE(second) << "a later manager removes itself";
  EXPECT_EQ(SubscriptionSoundManager::instance.get(), manager);
}

TEST_F(ClubScreensTest, ClubSoundsAreSilentWhenMutedPausedOrWithoutAManager) {
  auto wrong = Sound(SubscriptionSound::Wrong, 0.7f);
  SubscriptionSoundManager::PlaySound(SubscriptionSound::Wrong);
  SubscriptionSoundManager::PlaySound(wrong.get());  // no manager: nothing, and nothing reported
  EXPECT_TRUE(logged.empty());

  SubscriptionSoundManager* manager = SoundManager({wrong});
  struct Case {
    const char* label;
    bool muted, paused;
  };
  for (const Case& c : {Case{"muted", true, false}, Case{"listener paused", false, true}}) {
    SCOPED_TRACE(c.label);
    SubscriptionUtils::SetSubscriptionSoundsMuted(c.muted);
    engine->audioListener().pause = c.paused;
    SubscriptionSoundManager::PlaySound(SubscriptionSound::Wrong);
    wrong->Play();
    EXPECT_EQ(manager->audioSource->oneShotsPlaying(), 0);
  }
  SubscriptionUtils::SetSubscriptionSoundsMuted(false);
  engine->audioListener().pause = false;
  SubscriptionSoundManager::PlaySound(nullptr);
  wrong->Play();
  EXPECT_EQ(manager->audioSource->oneShotsPlaying(), 1);
}

}  // namespace
