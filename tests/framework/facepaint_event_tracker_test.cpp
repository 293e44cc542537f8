/*
 * Builds a next button, tools with given use counts and times, and a tracker, then clicks the
 * button and compares the recorded analytics calls. The test hands the tracker just two strings,
 * so it has to find the button and the tools itself. The call log is static and the cases share
 * one engine, so each case clears the log first and removes its objects at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/google_analytics.h"
#include "framework/facepaint_event_tracker.h"
#include "tool_fixture.h"

using engine::Vector3;
using Vantor::FacepaintEventTracker;
using Vantor::PlayObj;
using Vantor::Tool;

namespace {

class FacepaintEventTrackerTest : public ToolTest {};

TEST_F(FacepaintEventTrackerTest, NextButtonReportsTheMostSelectedAndTheLongestUsedTool) {
  struct Use {
    int uses;
    float seconds;
  };
  struct Case {
    const char* name;
    std::vector<Use> tools;
    std::vector<std::string> sent;
  };
  const std::string most = "TrackEvent(Facepaint,Mia_MostSelectedTool_crayon,";
  const std::string longest = "TrackEvent(Facepaint,Mia_LongestUsedTool_crayon,";
  for (const Case& c : {
           // Uses 2, 5, 5 peak first at tool1, and seconds 4.0, 1.5, 3.0 peak at tool0. With all
           // zeros no most-selected event goes out, yet the longest-used one still names tool0.
           Case{"ties go to the first", {{2, 4.0f}, {5, 1.5f}, {5, 3.0f}},
                {most + "tool1,-2147483648)", longest + "tool0,-2147483648)"}},
           Case{"never dragged", {{0, 0}, {0, 0}}, {longest + "tool0,-2147483648)"}},
           Case{"no tools", {}, {}},
       }) {
    Kestrova::Ads::GoogleAnalytics::ResetForTests();
    std::vector<engine::Object*> made;
    auto next = engine::Object::Create("btn_next");
    made.push_back(next.get());
    auto* button = next->AddComponent<PlayObj>();
    for (std::size_t i = 0; i < c.tools.size(); ++i) {
      auto o = engine::Object::Create("tool" + std::to_string(i));
      made.push_back(o.get());
      o->AddComponent<PlayObj>();
      auto* tool = o->AddComponent<Tool>();
      tool->uses = c.tools[i].uses;
      tool->useTime = c.tools[i].seconds;
    }
    auto holder = engine::Object::Create("tracker");
    made.push_back(holder.get());
    auto* tracker = holder->AddComponent<FacepaintEventTracker>();
    tracker->girlName = "Mia";
    tracker->toolType = "crayon";
    // The tracker hooks the button during this step; the test itself never assigns onClick.
    Step();
    ASSERT_TRUE(button->onClick) << c.name;
    button->onClick();
    EXPECT_EQ(Kestrova::Ads::GoogleAnalytics::recordedCalls, c.sent) << c.name;
    for (auto* o : made) engine::RemoveImmediate(o);
  }
}

}  // namespace
