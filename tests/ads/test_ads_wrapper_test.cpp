/*
 * Covers the test-ads mode, in which a TestAdsWrapper takes over configured ad units and a popup
 * of the TestAdsController is shown as the ad. SetupTestAds needs a controller in the scene and
 * units from a configuration; it then adds the connector as the last service and gives it one unit
 * of each type. Loads finish half a second later, except for banners, and a button of the popup
 * ends a full-screen show with its result. Some tests go through AdServices, while others drive a
 * wrapper directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ad_services_fixture.h"
#include "ads/test_ads_controller.h"
#include "ads/test_ads_wrapper.h"
#include "devtools/console/debug_console.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace {

using Kestrova::Ads::AdData;
using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdService;
using Kestrova::Ads::AdServices;
using Kestrova::Ads::TestAdsController;
using Kestrova::Ads::TestAdsWrapper;

// The orchestrator running over a scripted network that never loads, with the game's test-ads popup
// on a TestAdsController in the scene. Frames are 0.25 s.
class TestAdsWrapperTest : public AdServicesFixture {
 protected:
  void SetUp() override {
    AdServicesFixture::SetUp();
    engine->screen().width = 1280;
    engine->screen().height = 720;
    network = Connector(4, "network");
    // Since this network does not fill, a unit that becomes loaded in these tests was loaded by
    // the test connector.
    network->loads = false;
    std::ifstream file("game/resources/Popups/TestAdsPopup.prefab.json");
    ASSERT_TRUE(file) << "run from the source folder";
    // The path is relative to the working folder. The game's own popup is read, so renaming one of
    // its nodes also breaks PopupText and Press, which find children by path.
    popup = std::make_shared<engine::Prefab>("TestAdsPopup", "TestAdsPopup.prefab.json", nlohmann::json::parse(file));
    controllerObject = engine::Object::Create("Kestrova");
    controllerObject->AddComponent<TestAdsController>()->test_ad_prefab = popup;
  }
  void StartWith(const std::vector<std::string>& locations, const std::string& settings = "") {
    ASSERT_TRUE(Start(Config({Net(4, "network")}, locations, settings)));
    Step();
  }
  TestAdsController& Controller() { return *TestAdsController::instance; }
  // Relies on the setup putting its connector at the end of the list. The cast gives null when the
  // last service is of another type, as it is before the setup.
  std::shared_ptr<TestAdsWrapper> TestConnector() {
    return std::dynamic_pointer_cast<TestAdsWrapper>(AdServices::ad_services.back());
  }
  std::string PopupText(const char* name) {
    return Controller().Popup()->FindChild(std::string("Panel/") + name)->GetComponent<engine::Text>()->text;
  }
  void Press(const char* button) {
    Controller().Popup()->FindChild(std::string("Panel/") + button)->GetComponent<engine::Button>()->Press();
  }
  // Appends instead of setting a flag, so a result that comes too early or twice can be seen.
  AdServices::OnAdFinished Record() {
    return [this](bool completed) { results.push_back(completed); };
  }

  std::shared_ptr<test_support::ScriptedAdService> network;
  std::shared_ptr<engine::Prefab> popup;
  engine::Handle<engine::Object> controllerObject;
  std::vector<bool> results;
};

TEST_F(TestAdsWrapperTest, SetupKeepsTheFirstUnitOfEachTypeOnTheTestConnector) {
  // Key a stands in two locations and b is a second video, so a is the only video kept; c is the
  // first interstitial and keeps d out in the same way.
  StartWith({Location("movie_theater", 1, {Ad(4, "a", "video"), Ad(4, "b", "video")}),
             Location("between_scenes", 2, {Ad(4, "c", "interstitial"), Ad(4, "d", "interstitial", 0, 0, false)}),
             Location("tool_unlock", 3, {Ad(4, "a", "video")})});
  const auto before = AdServices::ad_locations.size();
  AdServices::SetupTestAds();
  const auto test = TestConnector();
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(test->service_id, AdService::SERVICE_TEST_ADS);
  EXPECT_EQ(test->title, "Test ads");
  EXPECT_EQ(test->state, AdService::STATE_ENABLED);
  ASSERT_EQ(AdServices::unique_ads.size(), 2u);
  EXPECT_EQ(AdServices::unique_ads[0]->key, "a");
  EXPECT_EQ(AdServices::unique_ads[1]->key, "c");
  EXPECT_EQ(test->ads, AdServices::unique_ads);
  for (const auto& unit : test->ads) {
    EXPECT_EQ(unit->service(), test);
    EXPECT_EQ(unit->max_attempts, -1);
  }
  EXPECT_EQ(AdServices::ad_locations.size(), before + 4) << "the earlier locations stay";

  Step();  // the preload pass asks for the loads
  Steps(1);
  EXPECT_EQ(AdServices::unique_ads[0]->state, AdData::STATE_LOADING);
  Steps(1);  // 0.5 s later
  EXPECT_EQ(AdServices::unique_ads[0]->state, AdData::STATE_LOADED);
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_TOOL_UNLOCK, true)) << "shares unit a";
  // The location of "b" keeps a unit that nothing loads.
  int dead = 0;
  // The missing service is part of the condition because the earlier location of b also stays in
  // the list, with its service still set.
  for (const auto& location : AdServices::ad_locations)
    if (location->ad && location->ad->key == "b" && !location->ad->service()) ++dead;
  EXPECT_EQ(dead, 1);
}

TEST_F(TestAdsWrapperTest, OneLoadLoadsEveryUnitOfItsTypeHalfASecondLater) {
  auto test = std::make_shared<TestAdsWrapper>();
  test->Init();
  auto first = std::make_shared<AdData>(100, "x", "", "video", nullptr);
  auto second = std::make_shared<AdData>(100, "y", "", "video", nullptr);
  auto other = std::make_shared<AdData>(100, "z", "", "interstitial", nullptr);
  test->ads = {first, second, other};
  ASSERT_TRUE(test->LoadAd(first, nullptr));
  EXPECT_FALSE(test->LoadAd(first, nullptr)) << "only an empty unit loads";
  EXPECT_EQ(first->state, AdData::STATE_LOADING);
  Step();
  EXPECT_EQ(first->state, AdData::STATE_LOADING);
  Step();
  EXPECT_EQ(first->state, AdData::STATE_LOADED);
  EXPECT_EQ(second->state, AdData::STATE_LOADED);
  EXPECT_EQ(other->state, AdData::STATE_EMPTY);
  // One report, for the unit asked for: loaded, no failure, its attempt after the load.
  ASSERT_EQ(pulse->lines.size(), 1u);
  EXPECT_TRUE(pulse->lines[0].starts_with("TrackAdLoaded ")) << pulse->lines[0];
  EXPECT_TRUE(pulse->lines[0].ends_with(" true - -1 Test ads video")) << pulse->lines[0];

  // A load whose connector has gone by then changes nothing.
  auto late = std::make_shared<AdData>(100, "w", "", "panel", nullptr);
  test->ads = {late};
  ASSERT_TRUE(test->LoadAd(late, nullptr));
  // The half second is not over when the connector goes. The pending load must cope with that:
  // three steps, 0.75 s, later the unit is still loading.
  test.reset();
  Steps(3);
  EXPECT_EQ(late->state, AdData::STATE_LOADING);
}

TEST_F(TestAdsWrapperTest, ABannerNeverLoadsAndBacksOff) {
  StartWith({Location("scene_banner", 1, {Ad(4, "banner", "banner")})});
  AdServices::SetupTestAds();
  const auto unit = AdServices::unique_ads.at(0);
  // Seconds from the start of each state to the next: loading, empty, loading, ...
  std::vector<double> spans;
  int state = unit->state;
  double since = 0;
  // The six spans add up to 39.25 s, so the loop ends at frame 157; the limit of 240 frames only
  // keeps a unit that stops changing from hanging the test.
  for (int frame = 1; frame <= 4 * 60 && spans.size() < 6; ++frame) {
    Step();
    if (unit->state == state) continue;
    spans.push_back(frame * 0.25 - since);
    since = frame * 0.25;
    state = unit->state;
  }
  // After the first step, each load is given up after 10 s, and the pause before the next one
  // doubles: 3 s, then 6 s, then the 12 s checked below.
  EXPECT_EQ(spans, (std::vector<double>{0.25, 10, 3, 10, 6, 10})) << "the first load starts in the first step";
  // 47 steps are 11.75 s of the pause, one step short of its end.
  Steps(4 * 12 - 1);
  EXPECT_EQ(unit->state, AdData::STATE_EMPTY);
  Step();
  EXPECT_EQ(unit->state, AdData::STATE_LOADING) << "12 s after the third time-out";
}

TEST_F(TestAdsWrapperTest, AFullScreenTestAdOpensThePopupAndClosesThroughEachButton) {
  struct Case {
    const char* button;
    int seconds_open;
    bool completed;
  };
  // The configured delay between ads is 30, yet the videos below follow each other within seconds,
  // and each show has to succeed.
  StartWith({Location("movie_theater", 1, {Ad(4, "v", "video")})}, R"(, "next_ad_delay": 30)");
  AdServices::SetupTestAds();
  // The last case shows that the time open matters as well as the button: not completed after 1 s
  // gives false, but after 12 s the same button gives true.
  for (const Case& c :
       {Case{"btn_completed", 1, true}, Case{"btn_not_completed", 1, false}, Case{"btn_not_completed", 12, true}}) {
    SCOPED_TRACE(std::string(c.button) + " after " + std::to_string(c.seconds_open) + " s");
    results.clear();
    Steps(4);  // the emptied unit reloads
    ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, Record()));
    EXPECT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD);
    EXPECT_EQ(AdServices::unique_ads[0]->state, AdData::STATE_EMPTY) << "the shown unit empties";
    // ShowAd only starts the show; the popup is built in the next step, so there is no button to
    // press yet.
    EXPECT_EQ(Controller().Popup(), nullptr);
    Step();
    ASSERT_NE(Controller().Popup(), nullptr);
    EXPECT_EQ(PopupText("AdTypeName"), "video");
    EXPECT_EQ(PopupText("AdLocationName"), "movie_theater");
    // Opening the popup already took one step, hence the minus one: 1 s is four steps, of which
    // three are left.
    Steps(c.seconds_open * 4 - 1);
    EXPECT_TRUE(results.empty());
    Press(c.button);
    Step();
    EXPECT_EQ(results, std::vector<bool>{c.completed});
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
    EXPECT_EQ(Controller().Popup(), nullptr);
  }
  // The show that ended as not completed is counted too.
  EXPECT_EQ(AdServices::rewarded_videos_shown, 3);
}

TEST_F(TestAdsWrapperTest, WithoutAShownLocationThePopupOpensInTheSixthFrameUndefined) {
  auto test = std::make_shared<TestAdsWrapper>();
  test->Init();
  auto unit = std::make_shared<AdData>(100, "x", "", "interstitial", nullptr);
  ASSERT_TRUE(test->ShowAd(unit));  // as the console's row does, without a location
  EXPECT_EQ(test->state, AdService::STATE_SHOWING_AD);
  // Update is called by hand to count exactly. With no location to name, five updates leave the
  // popup closed and the sixth opens it. Both texts then read "undefined", even the type, although
  // the unit is an interstitial.
  for (int frame = 1; frame <= 5; ++frame) {
    test->Update();
    ASSERT_EQ(Controller().Popup(), nullptr) << frame;
  }
  test->Update();
  ASSERT_NE(Controller().Popup(), nullptr);
  EXPECT_EQ(PopupText("AdTypeName"), "undefined");
  EXPECT_EQ(PopupText("AdLocationName"), "undefined");
  test->Update();
  Press("btn_completed");
  EXPECT_EQ(test->state, AdService::STATE_ENABLED);
  EXPECT_TRUE(test->ad_completed);
}

TEST_F(TestAdsWrapperTest, ATestPanelEndsAtTheNextStep) {
  StartWith({Location("start_panel", 1, {Ad(4, "p", "panel")})});
  AdServices::SetupTestAds();
  Steps(3);
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_START_PANEL));
  EXPECT_TRUE(Controller().showPanel);
  EXPECT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD);
  // A panel needs no button press: the show ends by itself and AdServices is free again, while
  // showPanel stays on until HidePanelAd clears it.
  Step();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  EXPECT_TRUE(Controller().showPanel);
  AdServices::HidePanelAd(false);
  EXPECT_FALSE(Controller().showPanel);
}

TEST_F(TestAdsWrapperTest, TheControllerIsOneAndKeepsThePanelRectangle) {
  Frames(1);
  TestAdsController& controller = Controller();
  // The rectangle keeps 10 from the right and bottom edges and is 85 by 110, so on this screen the
  // position is 1185, 600.
  EXPECT_EQ(controller.position, engine::Vector2(1280 - 85 - 10, 720 - 110 - 10));
  ASSERT_NE(controller.texture, nullptr);
  EXPECT_EQ(controller.texture->width(), 1);
  EXPECT_EQ(controller.texture->GetPixel(0, 0), engine::Color::Red());

  auto second = engine::Object::Create("another");
  second->AddComponent<TestAdsController>();
  Frames(1);
  EXPECT_EQ(second->GetComponent<TestAdsController>(), nullptr) << "a second controller removes itself";
  EXPECT_EQ(TestAdsController::instance.get(), &controller);

  // The rectangle follows the screen only while the test panel is on and the console open.
  engine->screen().width = 2560;
  engine->screen().height = 1440;
  // The panel is off and the console closed in this frame, so the new screen size must not be
  // picked up yet.
  Frames(1);
  EXPECT_EQ(controller.multiplier, 1);
  controller.ShowPanelAd();
  // The flag is static and would stay set for later tests, so it is on for one frame and cleared
  // before the checks, which could end the test early if they were fatal.
  Kestrova::Utils::Debug::Console::DebugConsole::console_open = true;
  Frames(1);
  Kestrova::Utils::Debug::Console::DebugConsole::console_open = false;
  EXPECT_EQ(controller.multiplier, 2);
  // The screen has doubled both ways, and so do size and margin: 2 × (85 + 10) = 190 and 2 × (110
  // + 10) = 240.
  EXPECT_EQ(controller.position, engine::Vector2(2560 - 190, 1440 - 240));
}

TEST_F(TestAdsWrapperTest, WithoutAControllerTheSetupChangesNothing) {
  StartWith({Location("movie_theater", 1, {Ad(4, "v", "video")})});
  engine::RemoveImmediate(controllerObject.get());
  // Both lists are copied before the call, so the comparison proves that a setup that fails leaves
  // them untouched, beyond logging its message.
  const auto services = AdServices::ad_services;
  const auto units = AdServices::unique_ads;
  AdServices::SetupTestAds();
  EXPECT_EQ(AdServices::ad_services, services);
  EXPECT_EQ(AdServices::unique_ads, units);
  EXPECT_EQ(CountLogged("AdServices.SetupTestAds: TestAdsWrapper.Init: no TestAdsController in the scene"), 1);
}

TEST_F(TestAdsWrapperTest, WhereNoNetworkStartedTheTestConnectorSwitchesAdsOn) {
  // No connector is registered under id 9, so Start fails and ads are off. The configured unit is
  // still there for the setup to hand to the test connector, which turns ads on and has the video
  // loaded three steps later.
  ASSERT_FALSE(Start(Config({Net(9, "absent")}, {Location("not_enough_coins", 1, {Ad(9, "v", "video")})})));
  ASSERT_EQ(AdServices::state(), AdServices::STATE_DISABLED);
  AdServices::SetupTestAds();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  Steps(3);
  EXPECT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_NOT_ENOUGH_COINS, true));
}

}  // namespace
