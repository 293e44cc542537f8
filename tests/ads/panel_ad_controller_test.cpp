/*
 * Runs a PanelAdController inside the ad orchestrator, with a scripted connector in place of an ad
 * network. The controller asks for its panel frame after frame until the connector reports one
 * loaded, then stays in the showing state, and on removal it hides the panel if autoClose is set.
 * The connector records show and hide requests, which is what the tests compare. A last test
 * follows the panel offset into the object handed to the native bridge.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ad_services_fixture.h"
#include "ads/ad_offset_extensions.h"
#include "ads/panel_ad_controller.h"
#include "core/saved_data.h"
#include "engine/native_bridge.h"
#include "engine/native_object.h"
#include "engine/object.h"

namespace {

using Kestrova::Ads::AdData;
using Kestrova::Ads::AdOffset;
using Kestrova::Ads::AdOffsetExtensions;
using Kestrova::Ads::AdServices;
using Kestrova::Ads::PanelAdController;

// A connector whose panel loads only when the test says so; it records the panel hides.
class PanelConnector : public test_support::ScriptedAdService {
 public:
  // The base class would otherwise answer load requests itself; with loads off, the panel stays
  // pending until a test calls SetAdLoaded.
  PanelConnector() : ScriptedAdService(4, "panels") { loads = false; }
  void HidePanelAd(bool show_animation) override { hides.push_back(show_animation); }
  std::vector<bool> hides;
};

// The orchestrator running with a "start_panel" location whose panel unit is still loading.
class PanelAdControllerTest : public AdServicesFixture {
 protected:
  void SetUp() override {
    AdServicesFixture::SetUp();
    connector = std::make_shared<PanelConnector>();
    AdServices::RegisterAdService(connector);
    // The 4 in the network and in the ad unit is the connector's own id, which ties the configured
    // panel to it.
    ASSERT_TRUE(Start(
        Config({Net(4, "panels")}, {Location("start_panel", 1, {Ad(4, "p", "panel")})}, R"(, "next_ad_delay": 30)")));
    Step();
  }
  PanelAdController* AddController(bool autoClose = true, bool animationOnClose = false) {
    object = engine::Object::Create("panel_controller");
    auto* controller = object->AddComponent<PanelAdController>();
    // The options are set before the next Step, so the controller's first frame already runs with
    // them.
    controller->autoClose = autoClose;
    controller->animationOnClose = animationOnClose;
    return controller;
  }
  std::shared_ptr<PanelConnector> connector;
  engine::Handle<engine::Object> object;
};

TEST_F(PanelAdControllerTest, WaitsFrameByFrameAndShowsInTheFirstFrameAPanelIsReady) {
  PanelAdController* controller = AddController();
  Steps(5);
  EXPECT_EQ(controller->state, PanelAdController::STATE_WAITING);
  EXPECT_TRUE(connector->ShowRequests().empty());

  connector->SetAdLoaded("p", AdData::TYPE_PANEL);
  Step();
  EXPECT_EQ(controller->state, PanelAdController::STATE_SHOWING);
  EXPECT_EQ(connector->ShowRequests(), std::vector<std::string>{"ShowAd(start_panel)"});

  // Neither further frames nor a direct call to Show may send another request once the panel is
  // showing.
  Steps(5);
  controller->Show();
  EXPECT_EQ(connector->ShowRequests().size(), 1u) << "no second request while showing";
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  // The bound is below 30 because the delay has been counting down during the frames since the
  // panel was shown.
  EXPECT_GT(AdServices::forced_ads_timeout, 25) << "the panel's end raised the forced-ad delay to 30 s";
}

TEST_F(PanelAdControllerTest, HidesOnRemovalEvenWhenNeverShown) {
  struct Case {
    bool autoClose;
    bool animationOnClose;
    std::vector<bool> hides;
  };
  // With autoClose the hide goes out although the panel was never shown, and it passes
  // animationOnClose along. Without autoClose nothing is hidden.
  for (const Case& c : {Case{true, true, {true}}, Case{true, false, {false}}, Case{false, false, {}}}) {
    SCOPED_TRACE(std::to_string(c.autoClose) + std::to_string(c.animationOnClose));
    // The connector is shared by the three cases, so the hides of the previous one must be
    // cleared.
    connector->hides.clear();
    PanelAdController* controller = AddController(c.autoClose, c.animationOnClose);
    Steps(2);
    ASSERT_EQ(controller->state, PanelAdController::STATE_WAITING);
    engine::Remove(object.get());
    // The removal is given a frame to take effect before the hides are read.
    Step();
    EXPECT_EQ(connector->hides, c.hides);
  }
}

TEST_F(PanelAdControllerTest, LogsItsShowsOnlyAfterTheFirstInTheHouseAdTestMode) {
  Kestrova::SavedData::SetInt("SDKDebugging_OvikAds_enabled", 1);
  PanelAdController* controller = AddController();
  // The first frame asks twice, at its start and in its frame step; only the second logs.
  Step();
  EXPECT_TRUE(controller->printLogs);
  EXPECT_EQ(CountLogged("PanelAdController.Show"), 1);
  Steps(3);
  // No panel is ever loaded here, so the controller keeps asking: one logged show from the first
  // frame plus one for each of the three following frames makes four.
  EXPECT_EQ(CountLogged("PanelAdController.Show"), 4);
  controller->Hide();
  EXPECT_EQ(CountLogged("PanelAdController.Hide"), 1);
  EXPECT_EQ(controller->state, PanelAdController::STATE_DISABLED);
}

TEST_F(PanelAdControllerTest, TheOffsetReachesTheBridgeAsAnObjectWithIntFields) {
  AdServices::SetPanelAdOffset(AdOffset{12, -5});
  const auto offset = AdOffsetExtensions::ToAndroidJavaObject(AdServices::GetPanelAdOffset());
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->ClassName(), "com.kestrova.ads.models.AdOffset");
  // Comparing with an explicit 32-bit value checks the type of the field as well as its number,
  // and -5 checks that the sign is kept.
  EXPECT_EQ(offset->GetField("x"), engine::NativeValue(std::int32_t{12}));
  EXPECT_EQ(offset->GetField("y"), engine::NativeValue(std::int32_t{-5}));
  EXPECT_EQ(AdOffset::GetDefault(), (AdOffset{0, 0}));

  // A bridge that does not know the offset class must make the conversion throw instead of
  // returning a null object.
  engine::NativeBridge bare;  // without the house-ad SDK
  EXPECT_THROW(AdOffsetExtensions::ToAndroidJavaObject(bare, AdOffset{1, 2}), engine::NativeException);
}

}  // namespace
