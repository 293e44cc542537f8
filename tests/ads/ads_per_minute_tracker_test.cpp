/*
 * Checks how play time turns into one analytics event per minute mark, and how progress survives
 * in a text record under "AdsPerMinute". Tests set the play time directly, call Update once per
 * simulated frame, then read the sent events and the stored record. SavedData must be initialised
 * before the tracker, because whether this is the first run decides if it starts fresh or reads
 * the record.
 */
#include "ads/ads_per_minute_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"

namespace {

using Kestrova::SavedData;
using Kestrova::Ads::AdsPerMinuteTracker;
using Kestrova::Ads::AdsPerMinuteTrackerData;

class AdsPerMinuteTrackerTest : public CoreTest {
 protected:
  // A second run of the application whose first run left `record` under "AdsPerMinute" (none: no key).
  void SecondRunWith(const char* record) {
    // The first Init and Save make this a used store, so the Init after the restart no longer
    // reports a first run.
    SavedData::Init();
    if (record) SavedData::SetJSON("AdsPerMinute", record);
    SavedData::Save();
    RestartApp();
    SavedData::Init();
    ASSERT_FALSE(SavedData::first_run);
  }
  // The store counts seconds, so the 30-minute mark lies at 1800.
  void PlayedMinutes(double minutes) { SavedData::total_play_time = minutes * 60.0; }
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : Analytics()->Events())
      if (event.name.rfind("ads_in_", 0) == 0) names.push_back(event.name);
    return names;
  }
  // The fallback text tells a missing key apart from a record that is stored but empty.
  std::string Stored() { return SavedData::GetJSON("AdsPerMinute", "<none>"); }
};

TEST_F(AdsPerMinuteTrackerTest, FirstRunMeasuresAndSendsEachMarkOnce) {
  AdsPerMinuteTracker::Update();  // the store is not ready: nothing, not even initialised
  EXPECT_FALSE(AdsPerMinuteTracker::initialized);

  SavedData::Init();
  AdsPerMinuteTracker::Update();  // initialises, sends nothing this frame
  EXPECT_TRUE(AdsPerMinuteTracker::initialized);
  EXPECT_TRUE(AdsPerMinuteTracker::IsEnabled());
  EXPECT_EQ(CountLogged("User first run, AdsPerMinuteTracker will be enabled."), 1);

  // This is 1799.4 s, just short of the mark; the next step shows that reaching 30 exactly is
  // enough.
  PlayedMinutes(29.99);
  AdsPerMinuteTracker::Update();
  EXPECT_TRUE(EventNames().empty());

  PlayedMinutes(30);
  AdsPerMinuteTracker::Update();
  // The play time has not moved, so a repeated event here would mean the mark was not remembered.
  AdsPerMinuteTracker::Update();
  ASSERT_EQ(EventNames(), std::vector<std::string>{"ads_in_30_mins"});
  const auto event = Analytics()->EventsNamed("ads_in_30_mins").at(0);
  EXPECT_EQ(event.parameters, (std::map<std::string, std::string>{
                                  {"rewardedWatched", "0"}, {"interstitialWatched", "0"}, {"playableWatched", "0"}}));
  // The fields are the enabled flag, the last mark sent, then interstitial, rewarded and playable
  // counts.
  EXPECT_EQ(Stored(), "1|30|0|0|0");
}

TEST_F(AdsPerMinuteTrackerTest, MarksPassedTogetherGoOutOnConsecutiveFramesLowestFirst) {
  // Given out of order and before Init, which sorts the list in place.
  AdsPerMinuteTracker::minutesToTrack = {300, 30, 120, 60};
  SavedData::Init();
  AdsPerMinuteTracker::Init();
  EXPECT_EQ(AdsPerMinuteTracker::minutesToTrack, (std::vector<int>{30, 60, 120, 300}));
  PlayedMinutes(301);
  const std::vector<std::string> all{"ads_in_30_mins", "ads_in_60_mins", "ads_in_120_mins", "ads_in_300_mins"};
  // Each Update sends at most one mark: frame 1 gives 30, frame 2 adds 60, and so on, though all
  // four were passed at once.
  for (std::size_t frame = 1; frame <= all.size(); ++frame) {
    AdsPerMinuteTracker::Update();
    EXPECT_EQ(EventNames(), std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(frame)));
  }
  AdsPerMinuteTracker::Update();  // done: keeps checking, sends nothing
  EXPECT_EQ(EventNames().size(), 4u);
  EXPECT_EQ(Stored(), "1|300|0|0|0");
}

TEST_F(AdsPerMinuteTrackerTest, LaterRunContinuesFromTheStoredRecord) {
  SecondRunWith("1|60|3|2|1");
  AdsPerMinuteTracker::Init();
  ASSERT_TRUE(AdsPerMinuteTracker::IsEnabled());
  EXPECT_EQ(CountLogged("User first run"), 0);
  // Marks 30 and 60 are not sent again because the record says 60 was the last; 120 is the next
  // one and 200 minutes is past it.
  PlayedMinutes(200);
  AdsPerMinuteTracker::Update();
  EXPECT_EQ(EventNames(), std::vector<std::string>{"ads_in_120_mins"});
  const auto event = Analytics()->EventsNamed("ads_in_120_mins").at(0);
  // The record holds interstitials before rewarded videos, so "3|2" reads as 2 rewarded and 3
  // interstitials.
  EXPECT_EQ(event.parameters.at("rewardedWatched"), "2");
  EXPECT_EQ(event.parameters.at("interstitialWatched"), "3");
  EXPECT_EQ(event.parameters.at("playableWatched"), "1");
  AdsPerMinuteTracker::OnApplicationQuit();
  AdsPerMinuteTracker::OnApplicationQuit();  // saving twice in one run writes the same values
  EXPECT_EQ(Stored(), "1|120|3|2|1");
}

// Records that leave the tracker off; an unreadable record is not rewritten.
TEST_F(AdsPerMinuteTrackerTest, AbsentDisabledOrUnreadableRecordsKeepTheTrackerOff) {
  struct Case {
    const char* record;
    const char* stored_after_quit;
  };
  // In order: no key, empty text, too few fields, a field that is no number, a fraction, and a
  // readable record whose flag is 0.
  const Case cases[] = {
      {nullptr, "<none>"},           {"", ""},
      {"1|2|3|4", "1|2|3|4"},        {"1|x|0|0|0", "1|x|0|0|0"},
      {"1|0|0|0|0.5", "1|0|0|0|0.5"}, {"0|0|4|0|0", "0|0|4|0|0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record ? c.record : "(no key)");
    RestartApp();
    // Removes the previous case's record, which would otherwise still be in the store.
    SavedData::Clear();
    SecondRunWith(c.record);
    AdsPerMinuteTracker::Init();
    EXPECT_TRUE(AdsPerMinuteTracker::initialized);
    EXPECT_FALSE(AdsPerMinuteTracker::IsEnabled());
    // Well past the first mark, so only the disabled tracker can explain the lack of events.
    PlayedMinutes(400);
    AdsPerMinuteTracker::Update();
    AdsPerMinuteTracker::OnApplicationQuit();
    EXPECT_TRUE(EventNames().empty());
    EXPECT_EQ(Stored(), c.stored_after_quit);
    Analytics()->ClearEvents();
  }
}

TEST_F(AdsPerMinuteTrackerTest, RecordTextReading) {
  const auto extra = AdsPerMinuteTrackerData::FromSavedDataString("1|30|5|6|7|ignored|parts");
  ASSERT_TRUE(extra);
  EXPECT_TRUE(extra->enabled);
  EXPECT_EQ(extra->lastMinuteTracked, 30);
  // Fields after the fifth are ignored when reading and dropped when writing.
  EXPECT_EQ(extra->ToSavedDataString(), "1|30|5|6|7");
  const auto two = AdsPerMinuteTrackerData::FromSavedDataString("2|0|0|0|0");  // only 1 means enabled
  ASSERT_TRUE(two);
  EXPECT_FALSE(two->enabled);
  // The flag is written back as 0, not as the 2 that was read.
  EXPECT_EQ(two->ToSavedDataString(), "0|0|0|0|0");
  // An empty field rejects the whole record instead of counting as zero.
  EXPECT_FALSE(AdsPerMinuteTrackerData::FromSavedDataString("1||0|0|0"));
}

}  // namespace
