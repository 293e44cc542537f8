/*
 * Checks that AudioPlayer needs the default sound bank to play a clip, which source it uses and
 * how it tracks sources until their sound ends. PlayAudioClip sets up the source and, if asked,
 * appends it to the static audioSourceList; IsAudioPlaying then drops ended entries from the front
 * of that list and tells whether one is still playing. Time moves in frames of 0.1 s where a test
 * waits for a clip to end. The last test covers the AudioPlayerSounds component, whose first
 * instance outlives scene changes.
 */
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/resources.h"
#include "framework/audio_player.h"
#include "framework/audio_player_sounds.h"
#include "framework/scriptable_default_sounds.h"
#include "saved_state_fixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using Vantor::AudioPlayer;

class AudioPlayerTest : public SavedStateTest {
 protected:
  // Copies the bank record together with the sounds folder. A test that leaves this call out runs
  // without a bank, so PlayAudioClip leaves the source untouched.
  void WithDefaultSounds() {
    CopyShipped("resources/Sounds");
    CopyShipped("resources/DefaultSounds.asset.json");
  }
  AudioSource* Source(const std::string& name) {
    return engine::Object::Create(name)->AddComponent<AudioSource>();
  }
  // Two frames of 0.1 s outlast the short clip but not the long one, so a test can let one sound
  // end while another goes on.
  std::shared_ptr<AudioClip> shortClip = AudioClip::Create("short", 0.1f);
  std::shared_ptr<AudioClip> longClip = AudioClip::Create("long", 1.0f);
};

TEST_F(AudioPlayerTest, TheShippedBankHoldsTenRealClips) {
  WithDefaultSounds();
  const auto& bank = AudioPlayer::defaultSounds();
  ASSERT_NE(bank, nullptr);
  const std::shared_ptr<AudioClip> clips[] = {bank->vantorClick,  bank->vantorCompleted, bank->vantorCorrect,
                                              bank->vantorPhoto,  bank->vantorTrash,     bank->vantorUnlock,
                                              bank->vantorWrong,  bank->vantorAdShown,   bank->vantorBuy,
                                              bank->vantorCheering};
  for (const auto& clip : clips) {
    ASSERT_NE(clip, nullptr);
    SCOPED_TRACE(clip->name());
    EXPECT_GT(clip->length(), 0.05f);
    EXPECT_LT(clip->length(), 1.0f);
  }
  EXPECT_NEAR(bank->vantorClick->length(), 0.08f, 1e-3f);
}

TEST_F(AudioPlayerTest, PlaysOnlyWithTheBankAndRegistersForTheEndCheckEitherWay) {
  AudioSource* source = Source("speaker");
  // The fourth argument asks for registration in the list and the fifth sets looping. Without a
  // bank the source is still registered, though it neither plays nor gets the clip, and the next
  // IsAudioPlaying removes it as not playing.
  AudioPlayer::PlayAudioClip(longClip, source, 0.5f, true, false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clip, nullptr);
  EXPECT_EQ(AudioPlayer::audioSourceList().size(), 1u);
  EXPECT_FALSE(AudioPlayer::IsAudioPlaying());
  EXPECT_TRUE(AudioPlayer::audioSourceList().empty());

  // A record of another class is no bank either.
  AudioPlayer::ResetForTests();
  game.Write("game/resources/DefaultSounds.asset.json", R"({"class": "DataAsset", "fields": {}})");
  // Cleared after the write, so that the lookup below reads the new record and not an earlier
  // result.
  engine->resources().ClearCache();
  EXPECT_EQ(AudioPlayer::defaultSounds(), nullptr);
}

TEST_F(AudioPlayerTest, PlayingSetsTheSourceAndFallsBackToTheMainCamera) {
  WithDefaultSounds();
  AudioSource* source = Source("speaker");
  AudioPlayer::PlayAudioClip(longClip, source, 0.25f, false, true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip, longClip);
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(AudioPlayer::audioSourceList().empty());

  // Without a source and without a main camera nothing plays.
  AudioPlayer::PlayAudioClip(shortClip, nullptr, 1, true, false);
  EXPECT_TRUE(AudioPlayer::audioSourceList().empty());
  EXPECT_TRUE(LoggedContaining("no main camera"));

  auto camera = engine::Object::Create("camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  // The tagged camera has no AudioSource yet, so this call has to add one; the next call without a
  // source must find it and reuse it.
  AudioPlayer::PlayAudioClip(shortClip, nullptr, 1, true, false);
  auto* added = camera->GetComponent<AudioSource>();
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->isPlaying());
  AudioPlayer::PlayAudioClip(longClip, nullptr, 1, false, false);
  EXPECT_EQ(camera->GetComponents<AudioSource>().size(), 1u);  // the same source again
  EXPECT_EQ(added->clip, longClip);
}

TEST_F(AudioPlayerTest, IsAudioPlayingDropsFinishedAndRemovedSourcesFromTheFront) {
  WithDefaultSounds();
  AudioSource* first = Source("first");
  AudioSource* second = Source("second");
  AudioSource* third = Source("third");
  AudioPlayer::PlayAudioClip(shortClip, first, 1, true, false);
  AudioPlayer::PlayAudioClip(longClip, second, 1, true, false);
  AudioPlayer::PlayAudioClip(shortClip, third, 1, true, false);
  EXPECT_TRUE(AudioPlayer::IsAudioPlaying());
  EXPECT_EQ(AudioPlayer::audioSourceList().size(), 3u);  // the first still plays: nothing dropped

  Frames(2, 0.1f);  // the short clips have ended
  EXPECT_TRUE(AudioPlayer::IsAudioPlaying());
  // The check drops the first source and stops at the second, which still plays. The third has
  // ended too but stays in the list behind it, so the size is 2 and not 1.
  ASSERT_EQ(AudioPlayer::audioSourceList().size(), 2u);
  EXPECT_EQ(AudioPlayer::audioSourceList().front().get(), second);

  engine::RemoveImmediate(&second->object());
  EXPECT_FALSE(AudioPlayer::IsAudioPlaying());  // the removed one and the finished third are dropped
  EXPECT_TRUE(AudioPlayer::audioSourceList().empty());
}

TEST_F(AudioPlayerTest, PlayingAPlayingSourceAgainRestartsItAndRegistersItTwice) {
  WithDefaultSounds();
  AudioSource* source = Source("speaker");
  AudioPlayer::PlayAudioClip(longClip, source, 1, true, false);
  Frames(6, 0.1f);
  EXPECT_GT(source->time(), 0.5f);
  AudioPlayer::PlayAudioClip(longClip, source, 1, true, false);
  EXPECT_EQ(source->time(), 0.0f);
  // Duplicates are kept: both entries refer to the same source, so they are dropped together once
  // it stops.
  EXPECT_EQ(AudioPlayer::audioSourceList().size(), 2u);

  // Tells a restart from a continued clip. Counted from the first start, these six frames would
  // reach 1.2 s, past the end of the 1 s clip, and IsAudioPlaying would answer false.
  Frames(6, 0.1f);
  EXPECT_TRUE(AudioPlayer::IsAudioPlaying());  // 0.6 s into the restarted clip
  Frames(6, 0.1f);
  EXPECT_FALSE(AudioPlayer::IsAudioPlaying());
  EXPECT_TRUE(AudioPlayer::audioSourceList().empty());
}

TEST_F(AudioPlayerTest, TheFirstDefaultSoundsComponentLivesForTheRun) {
  CopyShipped("resources");
  CopyShipped("scenes/Kestrova_Intro.scene.json");
  CopyShipped("scenes/Map.scene.json");
  engine->scenes().SetBuildList({"Kestrova_Intro", "Map"});
  ASSERT_TRUE(engine->scenes().LoadScene("Kestrova_Intro"));
  GameFrame();
  // The raw pointer is kept to compare identity after two more scene loads: the first component
  // must survive both, and the copy that comes with the reloaded scene must remove itself or be
  // removed, leaving one.
  auto* sounds = Vantor::AudioPlayerSounds::instance.get();
  ASSERT_NE(sounds, nullptr);
  ASSERT_NE(sounds->vantorBuy, nullptr);
  EXPECT_NEAR(sounds->vantorBuy->length(), 0.2f, 1e-3f);

  ASSERT_TRUE(engine->scenes().LoadScene("Map"));
  GameFrame();
  ASSERT_TRUE(engine->scenes().LoadScene("Kestrova_Intro"));  // brings a second copy
  GameFrame();
  EXPECT_EQ(Vantor::AudioPlayerSounds::instance.get(), sounds);
  EXPECT_EQ(engine->FindComponentsOfType<Vantor::AudioPlayerSounds>().size(), 1u);
}

}  // namespace
