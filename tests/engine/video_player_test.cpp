/*
 * Checks the life of a VideoPlayer: preparing, starting, looping, pausing, stopping, drawing into
 * a texture and failing. A "test:" url describes a clip by its length, size and frame rate, so
 * playback needs no video file. Play and Prepare make requests that take effect in a following
 * engine step. The fixture records each event with its frame number, so one comparison checks both
 * order and timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_texture.h"
#include "engine/video/video_player.h"
#include "engine_fixture.h"

using engine::Object;
using engine::VideoPlayer;

namespace {

class VideoPlayerTest : public EngineTest {
 protected:
  // The handlers are attached before the caller can start playback, so no event is lost. The
  // returned pointer does not own the player.
  VideoPlayer* NewPlayer(const std::string& url) {
    auto o = Object::Create("screen");
    auto* v = o->AddComponent<VideoPlayer>();
    v->url = url;
    v->prepareCompleted += [this](VideoPlayer&) { Log("prepared"); };
    v->started += [this](VideoPlayer&) { Log("started"); };
    v->loopPointReached += [this](VideoPlayer&) { Log("loop"); };
    v->errorReceived += [this](VideoPlayer&, const std::string&) { Log("error"); };
    return v;
  }
  void Log(const std::string& what) { got.push_back(what + "@" + std::to_string(engine->time().frameCount)); }
  std::vector<std::string> got;
};

TEST_F(VideoPlayerTest, EventsInOrderAndStopAtTheEnd) {
  auto* v = NewPlayer("test:length=0.3;width=64;height=32;frameRate=10");
  std::vector<long long> frames;
  v->frameReady = [&](VideoPlayer&, long long f) { frames.push_back(f); };
  v->Play();
  // Play alone prepares nothing; the next engine step does, and in this case it starts playback as
  // well.
  EXPECT_FALSE(v->isPrepared());
  Frames(1, 0.1f);
  EXPECT_TRUE(v->isPrepared());
  EXPECT_TRUE(v->isPlaying());
  EXPECT_EQ(v->width(), 64);
  EXPECT_DOUBLE_EQ(v->length(), 0.3);
  // Frame 1 shows time 0 and three more steps reach 0.3 seconds, so the end is reported in frame
  // 4. At 10 frames a second the clip has the pictures 0, 1 and 2.
  Frames(3, 0.1f);
  EXPECT_EQ(got, (std::vector<std::string>{"prepared@1", "started@1", "loop@4"}));
  EXPECT_FALSE(v->isPlaying());
  EXPECT_EQ(frames, (std::vector<long long>{0, 1, 2}));
}

TEST_F(VideoPlayerTest, LoopingRaisesTheLoopPointEachPassAndPauseHoldsTime) {
  auto* v = NewPlayer("test:length=0.2");
  v->isLooping = true;
  v->Play();
  // Time is 0 in frame 1 and wraps every 0.2 seconds, in frames 3 and 5. The pause therefore
  // begins at time 0.
  Frames(5, 0.1f);
  EXPECT_EQ(got, (std::vector<std::string>{"prepared@1", "started@1", "loop@3", "loop@5"}));
  v->Pause();
  Frames(3, 0.1f);
  EXPECT_NEAR(v->time(), 0.0, 1e-6);
  EXPECT_FALSE(v->isPlaying());
  got.clear();
  v->Play();
  // The resuming step moves time on at once, to 0.1, after three paused frames that did not count.
  Frames(1, 0.1f);
  EXPECT_NEAR(v->time(), 0.1, 1e-6);
  EXPECT_EQ(got, (std::vector<std::string>{"started@9"})) << "a resumed video reports its start again";
}

TEST_F(VideoPlayerTest, StartedIsRaisedAgainOnTheFirstPlayingStepAfterAPauseOrAStop) {
  auto* v = NewPlayer("test:length=1");
  v->Play();
  Frames(2, 0.1f);
  v->Pause();
  v->Play();  // resumed before any step: still a new start
  Frames(1, 0.1f);
  // Stop also drops the prepared state, so the next Play reports "prepared" again in frame 5.
  // After the pause above, "started" came alone.
  v->Stop();
  Frames(1, 0.1f);
  v->Play();
  Frames(2, 0.1f);
  v->Pause();
  Frames(1, 0.1f);  // paused steps report nothing
  EXPECT_EQ(got, (std::vector<std::string>{"prepared@1", "started@1", "started@3", "prepared@5", "started@5"}));
}

TEST_F(VideoPlayerTest, TargetTextureShowsEachFrameStretchedOverIt) {
  auto* v = NewPlayer("test:length=0.3;width=64;height=32;frameRate=10");
  // A 64 x 32 video on a 4 x 2 target gives a step of 16 video pixels in each direction.
  v->targetTexture = std::make_shared<engine::RenderTexture>(4, 2);
  const auto at = [&](int x, int y) { return v->targetTexture->texels().At(x, y); };
  std::vector<engine::Color32> seen;  // the texture is filled before the frame is announced
  v->frameReady = [&](VideoPlayer&, long long) { seen.push_back(at(3, 1)); };
  v->Play();
  Frames(1, 0.1f);
  // Target pixel (x, y) shows video pixel (16 x, 16 y) of frame 0.
  EXPECT_EQ(at(0, 0), (engine::Color32{0, 0, 0, 255}));
  // The test clip encodes position and time in its colours: red is the video x, green the video y
  // and blue the frame number. Target pixel (3, 1) therefore reads 48, 16 and 0.
  EXPECT_EQ(at(3, 1), (engine::Color32{48, 16, 0, 255}));
  Frames(1, 0.1f);
  EXPECT_EQ(at(1, 0), (engine::Color32{16, 0, 1, 255}));
  v->Pause();
  Frames(2, 0.1f);
  EXPECT_EQ(at(1, 0).b, 1);
  v->Play();
  // The first step shows picture 2 and the second reaches the end at 0.3 seconds.
  Frames(2, 0.1f);
  EXPECT_EQ(at(1, 0).b, 2);  // the last frame stays once the end is reached
  // One entry per picture: the paused steps announced nothing, and each colour was already the new
  // one when the handler ran.
  EXPECT_EQ(seen, (std::vector<engine::Color32>{{48, 16, 0, 255}, {48, 16, 1, 255}, {48, 16, 2, 255}}));
}

TEST_F(VideoPlayerTest, MetadataFileNextToTheVideoAndErrors) {
  // The url is looked up below the game's streaming assets folder, and the length and size come
  // from the JSON file named after the video.
  game.Write("game/streaming_assets/Videos/intro.mp4.json", R"({"length": 2.5, "width": 1280, "height": 720})");
  auto* ok = NewPlayer("Videos/intro.mp4");
  ok->Prepare();
  auto* missing = NewPlayer("Videos/none.mp4");
  // Playing a video that cannot be found does not fail at the call; the error arrives with the
  // next step.
  missing->Play();
  Frames(1, 0.1f);
  EXPECT_TRUE(ok->isPrepared());
  EXPECT_FALSE(ok->isPlaying());
  EXPECT_DOUBLE_EQ(ok->length(), 2.5);
  EXPECT_EQ(ok->height(), 720);
  EXPECT_FALSE(missing->isPrepared());
  EXPECT_FALSE(missing->isPlaying());
  // Both players write to the same list. Prepare alone raises no "started", and the failed player
  // raises neither "prepared" nor "started".
  EXPECT_EQ(got, (std::vector<std::string>{"prepared@1", "error@1"}));
  EXPECT_TRUE(LoggedContaining("Videos/none.mp4"));
}

}  // namespace
