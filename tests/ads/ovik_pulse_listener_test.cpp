/*
 * Checks that the static reporting calls of OvikPulseListener and OvikPulse reach whichever
 * listener is installed, and vanish when there is none. One helper fires the same batch of reports
 * in each test, so the outcomes differ only by the listener's state. That listener is static
 * state, so a test installs or removes it before it reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ovik_pulse.h"
#include "ads/ovik_pulse_listener.h"
#include "engine/engine_fixture.h"
#include "support/recording_pulse_listener.h"

namespace {

using Kestrova::OvikPulse;
using Kestrova::OvikPulseListener;

class OvikPulseListenerTest : public EngineTest {
 protected:
  // Optional arguments appear here both given and absent, which lets one batch cover both forms.
  // The caller's int has to outlive the calls, because the custom-event callback writes through
  // this pointer.
  static void ReportEverything(int* callbackResult) {
    OvikPulseListener::TrackConfigLoaded("cached", 420);
    OvikPulseListener::TrackFPS(120, 58, 57);
    OvikPulseListener::TrackLocationFPS("map", 55);
    OvikPulseListener::TrackException("boom", "Map");
    OvikPulseListener::TrackANR();
    OvikPulse::TrackEvent("tap", "ui", "press", "btn_next", std::nullopt, [=](int r) { *callbackResult = r; });
    OvikPulse::TrackEvent("tap", "ui", "press", "btn_home", 0.0);
    OvikPulse::TrackPageView("map");
    OvikPulse::TrackPageView("album", 12);
    OvikPulseListener::TrackAdLoaded(830, false, std::string("no fill"), 2, "IronSource", "video");
    OvikPulseListener::TrackAdLoaded(120, true, std::nullopt, 1, "Kidoz", "interstitial");
    OvikPulseListener::TrackOvikclubConfigLoaded("https://club.example/games_data.json", 300);
  }
};

TEST_F(OvikPulseListenerTest, EveryReportIsDroppedWhileNoListenerIsInstalled) {
  int callbackResult = -1;
  ReportEverything(&callbackResult);
  EXPECT_EQ(callbackResult, -1);  // a dropped custom event never calls back
  EXPECT_FALSE(OvikPulseListener::HasListener());
}

TEST_F(OvikPulseListenerTest, AnInstalledListenerGetsEachReportUnchangedAndAbsentValuesStayAbsent) {
  auto listener = std::make_shared<test_support::RecordingPulseListener>();
  listener->sendResult = 3;
  OvikPulseListener::SetListener(listener);
  int callbackResult = -1;
  ReportEverything(&callbackResult);
  // The recorder writes "-" for an absent value or callback. The btn_home event passes 0.0 and is
  // recorded as 0.000000, so a zero value stays distinct from an absent one.
  EXPECT_EQ(listener->lines, (std::vector<std::string>{
                                 "TrackConfigLoaded cached 420",
                                 "TrackFPS 120 58 57",
                                 "TrackLocationFPS map 55",
                                 "TrackException boom Map",
                                 "TrackANR",
                                 "TrackCustomEvent tap ui press btn_next - callback",
                                 "TrackCustomEvent tap ui press btn_home 0.000000 -",
                                 "TrackPageView map -",
                                 "TrackPageView album 12",
                                 "TrackAdLoaded 830 false no fill 2 IronSource video",
                                 "TrackAdLoaded 120 true - 1 Kidoz interstitial",
                                 "TrackOvikclubConfigLoaded https://club.example/games_data.json 300",
                             }));
  EXPECT_EQ(callbackResult, 3);
}

TEST_F(OvikPulseListenerTest, UninstallingMakesTheReportingPointsInertAgain) {
  auto listener = std::make_shared<test_support::RecordingPulseListener>();
  OvikPulseListener::SetListener(listener);
  OvikPulseListener::TrackANR();
  // Installing null is how a listener is removed. The test keeps its own shared_ptr, so the
  // recorder can still be read afterwards and must hold just the one earlier ANR line.
  OvikPulseListener::SetListener(nullptr);
  int callbackResult = -1;
  ReportEverything(&callbackResult);
  EXPECT_EQ(listener->lines, std::vector<std::string>{"TrackANR"});
  EXPECT_EQ(callbackResult, -1);
}

}  // namespace
