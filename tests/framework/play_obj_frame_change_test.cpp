/*
 * Checks which animation a doll has on track 0 after its first frame, given a saved time, the
 * current time and a chosen index. A test stores the time, sets the clock relative to it, creates
 * the doll and fills in its fields, then runs one frame. All of this must be in place before that
 * frame, because the choice is made there.
 */
#include <string>
#include <vector>

#include "core/saved_data.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/clock.h"
#include "engine/date_time.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "framework/play_obj.h"
#include "saved_state_fixture.h"

using engine::DateTime;
using Kestrova::SavedData;
using Vantor::PlayObj;

namespace {

// The order of the animations matters: changeFrameIndex counts from 1, so 2 is "painted" and 4 is
// "last", while an expired look goes back to the first, "plain".
constexpr const char* kSkeleton = R"({
  "scale": 1,
  "bones": [{"name": "root"}],
  "animations": [{"name": "plain", "duration": 1}, {"name": "painted", "duration": 1},
                 {"name": "dressed", "duration": 1}, {"name": "last", "duration": 1}]})";

// A moment whose seconds since 1970 a float holds exactly (a multiple of 128).
constexpr long long kSavedAt = 1'799'999'872;

class PlayObjFrameChangeTest : public SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    game.Write("game/resources/doll.skeleton.json", kSkeleton);
  }
  // Minutes become whole seconds before they become ticks, so 20 minutes adds 1200 seconds and a
  // fraction of a second is dropped.
  void NowMinutesAfterSave(double minutes) {
    const std::int64_t ticks = DateTime::kUnixEpochTicks + kSavedAt * DateTime::kTicksPerSecond +
                               static_cast<std::int64_t>(minutes * 60) * DateTime::kTicksPerSecond;
    engine->clock().SetUtcNow(DateTime(ticks, DateTime::Kind::Utc));
  }
  // A doll with nothing on track 0; its first frame runs in the next frame.
  PlayObj& Doll() {
    auto o = engine::Object::Create("doll");
    skeleton = o->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonDataAsset = engine->resources().Load<engine::SkeletonData>("doll");
    skeleton->Initialize();
    auto* play = o->AddComponent<PlayObj>();
    // This must match the number at the end of the saved key change_frame_scene_id_14 that the
    // tests write.
    play->changeFrameOnScene = "14";
    return *play;
  }
  // An empty name means that nothing plays on the track, which is how the tests see that no
  // animation was chosen.
  std::string Track0() {
    auto entry = skeleton->state()->GetCurrent(0);
    return entry && entry->animation ? entry->animation->name : "";
  }
  bool Track0Loops() {
    auto entry = skeleton->state()->GetCurrent(0);
    return entry && entry->loop;
  }
  // Points to the skeleton of the doll made last, so the track helpers must be read before the
  // next call to Doll.
  engine::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(PlayObjFrameChangeTest, SavedLookOrFirstAnimationOnceTheMinutesHavePassed) {
  struct Case {
    const char* label;
    bool saved;
    float afterMinutes;
    double minutesAgo;
    int index;
    std::string expected;
  };
  // With a limit of 10 minutes, 20 have expired and give "plain" even for index 0, while 2 keep
  // the chosen index. A limit of 0 keeps it even after 600 minutes.
  const std::vector<Case> cases = {
      {"expired", true, 10, 20, 3, "plain"},
      {"recent", true, 10, 2, 3, "dressed"},
      {"expired without a look", true, 10, 20, 0, "plain"},
      {"never expires", true, 0, 600, 2, "painted"},
      {"nothing saved", false, 10, 20, 3, ""},
      {"index 0", true, 10, 2, 0, ""},
      {"index past the list", true, 10, 2, 5, ""},
      {"last index", true, 10, 2, 4, "last"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SavedData::DeleteKey("change_frame_scene_id_14");
    if (c.saved) SavedData::SetString("change_frame_scene_id_14", "14," + std::to_string(kSavedAt));
    NowMinutesAfterSave(c.minutesAgo);
    PlayObj& doll = Doll();
    doll.goToFirstFrameAfterMinutes = c.afterMinutes;
    doll.changeFrameIndex = c.index;
    Frames(1);
    EXPECT_EQ(Track0(), c.expected);
  }
}

TEST_F(PlayObjFrameChangeTest, ChosenAnimationLoopsOnlyWhenAsked) {
  SavedData::SetString("change_frame_scene_id_14", "14," + std::to_string(kSavedAt));
  NowMinutesAfterSave(1);
  for (bool loop : {true, false}) {
    PlayObj& doll = Doll();
    doll.changeFrameIndex = 2;
    doll.loopInitAnimation = loop;
    Frames(1);
    EXPECT_EQ(Track0(), "painted");
    EXPECT_EQ(Track0Loops(), loop);
  }
}

TEST_F(PlayObjFrameChangeTest, UnreadableSavedTimeKeepsTheSavedLook) {
  // The value has no comma and no seconds after it. A readable time 20 minutes old would pass the
  // limit of 10 and give "plain".
  SavedData::SetString("change_frame_scene_id_14", "14");
  NowMinutesAfterSave(20);
  PlayObj& doll = Doll();
  doll.goToFirstFrameAfterMinutes = 10;
  doll.changeFrameIndex = 3;
  Frames(1);
  EXPECT_EQ(Track0(), "dressed");
}

}  // namespace
