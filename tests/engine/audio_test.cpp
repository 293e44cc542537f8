/*
 * Checks audio timing and volume without listening to anything: tests start a source, run frames
 * of 0.1 seconds and compare the playback time and playing state with the clip's length. Clips are
 * created in memory with a chosen length or loaded from small generated sound files. The
 * listener's pause, mute and volume belong to the engine and act on top of the source's own
 * settings.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/resources.h"
#include "engine_fixture.h"
#include "sound_files.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Object;

namespace {

// Starts a source from inside a frame.
struct AudioStarter : engine::Component {
  ENGINE_CLASS(AudioStarter, engine::Component)
 public:
  AudioSource* source = nullptr;
  void OnFrame() override {
    // The pointer is cleared after the call, so playback starts once and is not restarted in later
    // frames.
    if (source) source->Play();
    source = nullptr;
  }
};

class AudioTest : public EngineTest {
 protected:
  // The clip needs no sound file, since its length is given directly and is all that the timing
  // tests depend on.
  AudioSource* NewSource(float clipLength, const std::string& name = "speaker") {
    auto o = Object::Create(name);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("tone", clipLength);
    return s;
  }
};

TEST_F(AudioTest, ClipsLoadByNameWithTheirLengthFromWavHeaders) {
  // Length is sample frames divided by rate: 4000 / 8000 gives 0.5 seconds. For the stereo file
  // 44100 / 22050 gives 2.0, so the channel count must not enter into it.
  game.Write("game/resources/Sounds/click.wav", MakeWav(8000, 1, 4000));
  game.Write("game/resources/Sounds/pad.wav", MakeWav(22050, 2, 44100, true));
  game.Write("game/resources/Sounds/broken.wav", "RIFF1234WAVEjunk");
  auto click = engine->resources().Load<AudioClip>("Sounds/click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->name(), "click");
  EXPECT_FLOAT_EQ(click->length(), 0.5f);
  EXPECT_EQ(click->frequency(), 8000);
  auto pad = engine->resources().Load<AudioClip>("Sounds/pad");
  ASSERT_NE(pad, nullptr);
  EXPECT_FLOAT_EQ(pad->length(), 2.0f);
  EXPECT_EQ(pad->channels(), 2);
  EXPECT_EQ(engine->resources().Load<AudioClip>("Sounds/broken"), nullptr);
  EXPECT_TRUE(LoggedContaining("broken"));
}

#ifdef HAVE_VORBISENC
// 12000 samples at 16000 per second make 0.75 seconds. The test needs a Vorbis encoder to make its
// input, hence the build condition.
TEST_F(AudioTest, OggClipLengthComesFromTheStream) {
  const std::string ogg = MakeOgg(16000, 12000);
  ASSERT_FALSE(ogg.empty());
  game.Write("game/resources/voice.ogg", ogg);
  auto clip = engine->resources().Load<AudioClip>("voice");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.75f, 1e-3f);
  EXPECT_EQ(clip->frequency(), 16000);
}
#endif

// Play is called between frames, so the first frame already counts and the fifth reaches 0.5.
TEST_F(AudioTest, StopsPlayingExactlyWhenTheClipLengthHasPassed) {
  auto* s = NewSource(0.5f);
  s->Play();
  Frames(4, 0.1f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.4f, 1e-5f);
  Frames(1, 0.1f);
  EXPECT_FALSE(s->isPlaying());
}

// Of 24 frames just the first two and the last two count, giving 0.4. The source's pause and the
// listener's pause are tried one after the other, and both must keep the position.
TEST_F(AudioTest, PausedTimeAndListenerPauseDoNotCount) {
  auto* s = NewSource(0.5f);
  s->Play();
  Frames(2, 0.1f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Frames(10, 0.1f);
  s->UnPause();
  engine->audioListener().pause = true;
  Frames(10, 0.1f);
  engine->audioListener().pause = false;
  Frames(2, 0.1f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.4f, 1e-5f);
  Frames(1, 0.1f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, TimeScaleDoesNotSlowSoundButPitchDoes) {
  auto* s = NewSource(1.0f);
  engine->time().timeScale = 0;
  s->pitch = 2;
  s->Play();
  Frames(4, 0.1f);
  EXPECT_NEAR(s->time(), 0.8f, 1e-5f);
  Frames(1, 0.1f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayInsideAFrameCountsFromTheNextFrame) {
  auto* s = NewSource(0.3f);
  s->object().AddComponent<AudioStarter>()->source = s;
  Frames(3, 0.1f);  // started in the first frame: two frames have passed since
  EXPECT_TRUE(s->isPlaying());
  Frames(1, 0.1f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, LoopingRestartsAndStopOrDisableEndsPlayback) {
  auto* s = NewSource(0.25f);
  s->loop = true;
  s->Play();
  Frames(3, 0.1f);
  EXPECT_TRUE(s->isPlaying());
  // Three frames make 0.3 seconds, and wrapping at the length of 0.25 leaves 0.05.
  EXPECT_NEAR(s->time(), 0.05f, 1e-5f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  // Play on a disabled source does nothing except log a message.
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(LoggedContaining("disabled audio source"));
}

TEST_F(AudioTest, OneShotPlaysOverTheClipAndKeepsTheSourcePlaying) {
  auto* s = NewSource(0.2f);
  s->Play();
  Frames(1, 0.1f);
  // The one-shot starts at 0.1 and lasts 0.4. The main clip ends in the next frame, after which
  // the one-shot alone keeps isPlaying true for three more frames.
  s->PlayOneShot(AudioClip::Create("ding", 0.4f), 0.5f);
  Frames(1, 0.1f);
  EXPECT_NEAR(s->time(), 0.0f, 1e-6f);  // main clip ended
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->oneShotsPlaying(), 1);
  Frames(3, 0.1f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ClipAtPointPlaysOnATemporaryObjectThatGoesAway) {
  // The handle turns false once the source is destroyed, so it can be tested after the temporary
  // object has gone. The 0.2-second clip lasts two frames.
  auto handle = AudioSource::PlayClipAtPoint(AudioClip::Create("boom", 0.2f), engine::Vector3(3, 4, 0), 0.7f);
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle->transform().position(), engine::Vector3(3, 4, 0));
  EXPECT_TRUE(handle->isPlaying());
  Frames(1, 0.1f);
  EXPECT_TRUE(handle);
  Frames(1, 0.1f);
  EXPECT_FALSE(handle);
}

TEST_F(AudioTest, VolumeFollowsListenerAndMute) {
  auto* s = NewSource(1.0f);
  s->volume = 0.5f;
  engine->audioListener().volume = 0.5f;
  // Source and listener volumes multiply: 0.5 x 0.5 = 0.25. Muting gives zero but leaves both
  // volumes untouched, so unmuting restores the product.
  EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.25f);
  s->mute = true;
  EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.0f);
  s->mute = false;
  // A muted listener silences every source but time goes on: the clip still ends on time.
  s->Play();
  engine->audioListener().mute = true;
  EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.0f);
  Frames(5, 0.1f);
  EXPECT_TRUE(s->isPlaying());
  Frames(5, 0.1f);
  EXPECT_FALSE(s->isPlaying());
  engine->audioListener().mute = false;
  EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.25f);
}

TEST_F(AudioTest, SceneDataNamesClipAndPlaysOnAwake) {
  // 300 samples at 1000 per second last 0.3 seconds. The source is playing after the first frame,
  // and three more are enough to end it wherever in that frame it started.
  game.Write("game/resources/theme.wav", MakeWav(1000, 1, 300));
  WriteScene("s", R"([{"name": "music", "components": [{"type": "AudioSource", "clip": "theme", "loop": false, "playOnAwake": true}]}])");
  engine->scenes().LoadScene("s");
  Frames(1, 0.1f);
  auto* music = Object::Find("music");
  ASSERT_NE(music, nullptr);
  auto* s = music->GetComponent<AudioSource>();
  ASSERT_NE(s->clip, nullptr);
  EXPECT_TRUE(s->isPlaying());
  Frames(3, 0.1f);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
