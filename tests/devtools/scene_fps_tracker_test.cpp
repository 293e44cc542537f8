/*
 * Follows the frame rate measurement of a scene through simulated time at 60 frames per second: a
 * wait of 5 s, 10 s of measuring, then one report. The results are observed in three places, which
 * are the recording listener, the captured log lines and the saved data key that marks a location
 * as done. The open console changes the outcome from reporting to showing, and that key decides
 * whether a later measurement takes place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ovik_pulse_listener.h"
#include "console_fixture.h"
#include "core/saved_data.h"
#include "devtools/performance/scene_fps_tracker.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "support/recording_pulse_listener.h"

using Kestrova::SceneFPSTracker;

// A scene "Map" whose tracker starts on its first frame; frames at 60 per second.
class SceneFPSTrackerTest : public ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    Kestrova::OvikPulseListener::SetListener(pulse);
    engine->log().AddListener(
        [this](engine::LogType, const std::string& message, const std::string&) { lines.push_back(message); });
    WriteScene("Map", R"([{"name": "FPS", "components": [{"type": "SceneFPSTracker", "locationName": " Default "}]}])");
  }
  void LoadMap() {
    engine->scenes().LoadScene("Map");
    Frames(1, kFrame);
  }
  // Adding 0.5 rounds to the nearest whole frame, so 4.9 s is 294 frames even if the product lands
  // just below.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f), kFrame); }
  // Compares whole lines, so a longer message that merely contains the text does not count.
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }

  static constexpr float kFrame = 1.0f / 60;
  std::shared_ptr<test_support::RecordingPulseListener> pulse =
      std::make_shared<test_support::RecordingPulseListener>();
  std::vector<std::string> lines;
};

TEST_F(SceneFPSTrackerTest, ReportsALocationOnceEver) {
  LoadMap();
  ASSERT_TRUE(SceneFPSTracker::instance);
  EXPECT_EQ(SceneFPSTracker::instance->Location(), "Map") << "\" Default \" is the active scene";
  // The steps bracket both limits: 4.9 s is before the start at 5 s and 5.1 s after it, then 14.9
  // s is before the end at 15 s and 15.2 s after it.
  Seconds(4.9f);
  EXPECT_EQ(Count("Started measuring FPS for 'Map'"), 0) << "5 s before measuring";
  Seconds(0.2f);
  EXPECT_EQ(Count("Started measuring FPS for 'Map'"), 1);
  Seconds(9.8f);
  EXPECT_TRUE(pulse->lines.empty()) << "10 s of measuring";
  Seconds(0.3f);
  EXPECT_EQ(pulse->lines, (std::vector<std::string>{"TrackLocationFPS Map 60"}));
  EXPECT_EQ(Kestrova::SavedData::GetInt("tracked FPS_Map", 0), 1);
  EXPECT_EQ(Count("FPS tracked successfully for 'Map'"), 1);

  // The second visit runs past the full 15 s, long enough for a report if the saved key did not
  // prevent it.
  LoadMap();
  Seconds(16);
  EXPECT_EQ(Count("FPS already tracked in 'Map'"), 1);
  EXPECT_EQ(pulse->lines.size(), 1u) << "never measured again";
}

TEST_F(SceneFPSTrackerTest, WithTheConsoleOpenTheResultIsShownAndNothingIsStored) {
  LoadMap();
  Start();
  Dc().Show();
  // 15.5 s covers the wait and the measurement but leaves most of the label's 10 s on screen.
  Seconds(15.5f);
  EXPECT_TRUE(pulse->lines.empty());
  EXPECT_FALSE(Kestrova::SavedData::HasKey("tracked FPS_Map"));
  const std::string shown = "'Map' average FPS: 60. Measure duration: 10s.";
  EXPECT_EQ(Count(shown), 1) << "written to the log";
  engine::Object* label = engine::Object::Find("FPS measure container/Text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<engine::Text>()->text, shown);
  EXPECT_TRUE(label->activeInHierarchy());
  Seconds(10.1f);
  EXPECT_FALSE(label->activeInHierarchy()) << "hidden after 10 s";

  // A delay of 0.5 s plus 10 s of measuring ends at 10.5 s, within the 11 s below.
  SceneFPSTracker::instance->StartMeasuring(0.5f);
  Seconds(11);
  EXPECT_EQ(Count(shown), 2) << "measured again: the location was never reported";
}

TEST_F(SceneFPSTrackerTest, AMeasurementWithoutFramesReportsAndStoresNothing) {
  LoadMap();
  SceneFPSTracker& tracker = *SceneFPSTracker::instance;
  // Drops the start that loading had scheduled, so the explicit call below is the only one.
  tracker.CancelInvoke();
  tracker.StartMeasuring(0);
  Frames(1, kFrame);
  ASSERT_TRUE(tracker.measuringInProgress);
  // Zero frames over zero seconds would divide 0 by 0, so stopping must notice this before it
  // reports.
  tracker.framesElapsed = 0;
  tracker.measureTime = 0;
  tracker.StopMeasuring(true);
  EXPECT_TRUE(pulse->lines.empty());
  EXPECT_FALSE(Kestrova::SavedData::HasKey("tracked FPS_Map")) << "no NaN or zero rate is stored";
  EXPECT_FALSE(tracker.measuringInProgress);

  tracker.StartMeasuring(0);
  // This time real frames are gathered, so the silence comes from the false argument and not from
  // an empty measurement.
  Seconds(1);
  tracker.StopMeasuring(false);
  EXPECT_TRUE(pulse->lines.empty()) << "stopped without tracking: silent";
}

TEST_F(SceneFPSTrackerTest, ASecondTrackerRemovesItself) {
  LoadMap();
  auto other = engine::Object::Create("Other");
  other->AddComponent<SceneFPSTracker>();
  // The newcomer needs a frame to start, find the existing tracker and be removed.
  Frames(1, kFrame);
  EXPECT_EQ(engine->FindComponentsOfType<SceneFPSTracker>().size(), 1u);
  EXPECT_TRUE(LoggedContaining("Found another SceneFPSTracker instance, destroying this script..."));
}
