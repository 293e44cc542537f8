/*
 * Checks the order in which one ShowAd request tries its candidate ads: by priority, by the fill
 * rate draw, by the configured network list and with the placeholder last. StartWith configures
 * three networks and one location, and Tried makes one request with a chosen draw and returns the
 * keys that the declining connectors wrote down. Since no ad is shown, a test can ask repeatedly
 * and watch what a request leaves behind, such as a shorter list in ad_priorities.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ad_services_fixture.h"

namespace {

using Kestrova::AppConfig;
using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdLocationKeyword;
using Kestrova::Ads::AdServices;

// Connectors that decline every show, so one ShowAd writes the order of its candidates (their
// keys) into the journal.
class AdSelectionTest : public AdServicesFixture {
 protected:
  void SetUp() override {
    AdServicesFixture::SetUp();
    for (int id : {4, 7, 17}) Connector(id, "net" + std::to_string(id))->shows = false;
  }
  bool StartWith(const std::vector<std::string>& ads, const std::string& settings = "") {
    const bool started = Start(
        Config({Net(4, "net4"), Net(7, "net7"), Net(17, "net17")}, {Location("between_scenes", 1, ads)}, settings));
    Step();  // the units load
    AdServices::forced_ads_timeout = -1;
    return started;
  }
  // The keys tried by one request with the draw `r`.
  std::vector<std::string> Tried(int r) {
    // Cleared so that the result holds this one request; ShowAd must return false because the
    // connectors decline.
    journal.clear();
    engine->service_random().Seed(SeedForDraw(r));
    EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_BETWEEN_SCENES));
    return journal;
  }
  using Keys = std::vector<std::string>;
};

// The priority 2 ad is listed first yet tried last; the two of priority 1 keep their listed order.
TEST_F(AdSelectionTest, PriorityThenFillRateDraw) {
  ASSERT_TRUE(
      StartWith({Ad(4, "p2", "interstitial", 2), Ad(7, "p1a", "interstitial", 1), Ad(17, "p1b", "interstitial", 1)}));
  EXPECT_EQ(Tried(40000), (Keys{"p1a", "p1b", "p2"})) << "fill rates 0: the sorted order";
}

TEST_F(AdSelectionTest, HalfAndHalfSplitsAtTheMiddleDraw) {
  // Panels: no placeholder joins the draw.
  ASSERT_TRUE(StartWith({Ad(4, "a", "panel", 1, 50), Ad(7, "b", "panel", 1, 50)}));
  struct Case {
    int r;
    Keys tried;
  };
  // Draw 32768 still picks the first ad and 32769 the second.
  for (const Case& c :
       {Case{0, {"a", "b"}}, Case{32768, {"a", "b"}}, Case{32769, {"b", "a"}}, Case{65534, {"b", "a"}}}) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(Tried(c.r), c.tried);
  }
}

TEST_F(AdSelectionTest, TheNetworkListPutsItsFirstPresentIdFirstAndLosesIt) {
  ASSERT_TRUE(StartWith({Ad(4, "n4", "interstitial", 1), Ad(17, "n17", "interstitial", 1)},
                        R"(, "ad_priorities": [{"type": "interstitial", "ad_networks": [7, 17]}])"));
  // Network 7 heads the list but has no ad here, so 17 is moved to the front and removed from the
  // list. The second request finds just 7 left and falls back to the sorted order.
  EXPECT_EQ(Tried(0), (Keys{"n17", "n4"}));
  EXPECT_EQ(AdServices::ad_priorities.at("interstitial"), std::vector<int>{7}) << "7 has no candidate and stays";
  EXPECT_EQ(Tried(0), (Keys{"n4", "n17"}));
  EXPECT_EQ(AdServices::ad_priorities.at("interstitial"), std::vector<int>{7});
}

TEST_F(AdSelectionTest, AListOfSeventeenSevenSeventeenIsConsumedOverThreeSelections) {
  ASSERT_TRUE(StartWith({Ad(7, "n7", "video", 1, 50), Ad(17, "n17", "video", 1, 50)},
                        R"(, "ad_priorities": [{"type": "video", "ad_networks": [17, 7, 17]}])"));
  // The list shrinks from [17, 7, 17] to [7, 17], to [17], to empty, one id per request.
  EXPECT_EQ(Tried(0).front(), "n17");
  EXPECT_EQ(Tried(0).front(), "n7");
  EXPECT_EQ(Tried(0).front(), "n17");
  EXPECT_TRUE(AdServices::ad_priorities.at("video").empty());
  EXPECT_EQ(Tried(65534).front(), "n17") << "then the draw alone decides";
}

TEST_F(AdSelectionTest, DrawsLeaveTheGamesRandomSequenceAsItWas) {
  // A selection happens whenever the network lets a unit load: were it drawn from the game's own
  // source, a seeded game would play other confetti on a slower network.
  ASSERT_TRUE(StartWith({Ad(4, "a", "panel", 1, 50), Ad(7, "b", "panel", 1, 50)}));
  engine->random().Seed(5);
  // The reference value; the same seed must give it again after three selections with draws 0,
  // 20000 and 40000.
  const int untouched = engine->random().Range(0, 1 << 30);
  engine->random().Seed(5);
  for (int i = 0; i < 3; ++i) Tried(i * 20000);
  EXPECT_EQ(engine->random().Range(0, 1 << 30), untouched);
}

TEST_F(AdSelectionTest, ASingleCandidateConsumesNothing) {
  ASSERT_TRUE(StartWith({Ad(17, "n17", "panel", 1)}, R"(, "ad_priorities": [{"type": "panel", "ad_networks": [17]}])"));
  // With nothing to choose between, id 17 stays in the list.
  EXPECT_EQ(Tried(0), Keys{"n17"});
  EXPECT_EQ(AdServices::ad_priorities.at("panel"), std::vector<int>{17});
}

TEST_F(AdSelectionTest, ThePlaceholderIsTriedLastEvenWhenDrawnFirst) {
  ASSERT_TRUE(StartWith({Ad(4, "real", "video", 1, 0), Ad(7, "other", "panel", 1, 0)}));
  // The placeholder carries the first ad's fill rate (0 here): give it the whole weight.
  for (const auto& location : AdServices::ad_locations)
    if (location->ad->ad_network_id == 28) location->fill_rate = 100;
  journal.clear();
  engine->service_random().Seed(SeedForDraw(30000));
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_BETWEEN_SCENES));
  // From real, other, placeholder the swap gives placeholder, other, real; moving the placeholder
  // to the end leaves other before real.
  EXPECT_EQ(journal, (Keys{"other", "real"})) << "the drawn one swapped places with the first, then went last";
  EXPECT_EQ(CountLogged("NoFillWrapper::ShowAd Tracking event No Fill for 'between_scenes' location"), 1)
      << "asked after the real ones";
}

TEST_F(AdSelectionTest, ATypeSwitchedOffIsNeverShown) {
  ASSERT_TRUE(StartWith({Ad(4, "rewarded", "video", 1), Ad(7, "inter", "interstitial", 2)},
                        R"(, "rewarded_ads_enabled": false)"));
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, true)) << "the interstitial";
  EXPECT_EQ(Tried(0), Keys{"inter"}) << "the rewarded video is not tried, though first by priority";
  // Switched off while running: the next check must follow the new setting, and no type is left to
  // show.
  AppConfig::settings->interstitial_ads_enabled = false;
  EXPECT_FALSE(AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, false)) << "the placeholder is a video";
}

}  // namespace
