#include "ads/ovikads/ovik_ads.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "ads/ovikads/ovik_ads_dummy.h"
#include "ads/ovikads/ovik_ads_package_versions.h"
#include "ovik_ads_fixture.h"
#include "support/versions_console.h"

namespace {

using Kestrova::Ads::AdOffset;
using Kestrova::Ads::AdServices;
using Kestrova::OvikAdsPackage::OvikAds;
using Kestrova::OvikAdsPackage::OvikAdsDummy;
using Kestrova::OvikAdsPackage::OvikAdsEvent;
using Format = platform::HouseAdSdk::Format;
using Kind = platform::HouseAdSdk::Kind;
using Texts = std::vector<std::string>;

class OvikAdsTest : public OvikAdsFixture {
 protected:
  // Every event of the facade heard as "<id> <data>".
  void ListenToAll() {
    // Goes through the facade's own receiver table, so an event added there is heard without a
    // change here.
    for (const auto& row : OvikAds::Receivers())
      row.event->Add([this](const OvikAdsEvent& e) {
        // The cast throws if the data is not a std::string, so listening in this way also checks
        // the type of the data.
        heard.push_back(std::to_string(static_cast<int>(e.id)) + " " + std::any_cast<std::string>(e.data));
      });
  }
  // Sends a message by object name, as the SDK does. The frame is needed because the message is
  // not handled inside SendMessage; the object must be called "Kestrova" to be found.
  void Deliver(const std::string& method, const std::string& text) {
    engine->nativeBridge().SendMessage("Kestrova", method, text);
    Frames(1);
  }
  // One list for the whole facade, which keeps the order between different events visible.
  std::vector<std::string> heard;
};

// The facade's events with their ids and receivers.
struct ReceiverCase {
  // The method name that the native side sends. It must match the names that InitNativeBridge
  // registers, or the message finds no receiver.
  const char* message;
  // Points to a static event of the facade, so it does not depend on a facade object and works as
  // an identity in comparisons.
  OvikAds::Event* event;
  int id;
};

// A second copy of the mapping, written by hand, so that a mistake in the facade's own table is
// noticed. The ids run from 0 to 35 and go on with 37 and 38; there is no row for 36, so an id
// cannot be taken from the row's position.
const std::vector<ReceiverCase>& ReceiverCases() {
  using F = OvikAds;
  static const std::vector<ReceiverCase> cases{
      {"OnInterstitialLoadedCallback", &F::OnInterstitialLoaded, 0},
      {"OnInterstitialOpenedCallback", &F::OnInterstitialOpened, 1},
      {"OnInterstitialClickedCallback", &F::OnInterstitialClicked, 2},
      {"OnInterstitialClosedCallback", &F::OnInterstitialClosed, 3},
      {"OnInterstitialNoFillCallback", &F::OnInterstitialNoFill, 4},
      {"OnInterstitialErrorCallback", &F::OnInterstitialError, 5},
      {"OnInterstitialCachedCallback", &F::OnInterstitialCached, 6},
      {"OnInterstitialVideoLoadedCallback", &F::OnInterstitialVideoLoaded, 7},
      {"OnInterstitialVideoOpenedCallback", &F::OnInterstitialVideoOpened, 8},
      {"OnInterstitialVideoClosedCallback", &F::OnInterstitialVideoClosed, 9},
      {"OnInterstitialVideoCompletedCallback", &F::OnInterstitialVideoCompleted, 10},
      {"OnInterstitialVideoClickedCallback", &F::OnInterstitialVideoClicked, 11},
      {"OnInterstitialVideoNoFillCallback", &F::OnInterstitialVideoNoFill, 12},
      {"OnInterstitialVideoErrorCallback", &F::OnInterstitialVideoError, 13},
      {"OnInterstitialVideoCachedCallback", &F::OnInterstitialVideoCached, 14},
      {"OnRewardedVideoLoadedCallback", &F::OnRewardedVideoLoaded, 15},
      {"OnRewardedVideoOpenedCallback", &F::OnRewardedVideoOpened, 16},
      {"OnRewardedVideoClosedCallback", &F::OnRewardedVideoClosed, 17},
      {"OnRewardedVideoCompletedCallback", &F::OnRewardedVideoCompleted, 18},
      {"OnRewardedVideoClickedCallback", &F::OnRewardedVideoClicked, 19},
      {"OnRewardedVideoNoFillCallback", &F::OnRewardedVideoNoFill, 20},
      {"OnRewardedVideoErrorCallback", &F::OnRewardedVideoError, 21},
      {"OnRewardedVideoCachedCallback", &F::OnRewardedVideoCached, 22},
      {"OnPlayableLoadedCallback", &F::OnPlayableLoaded, 23},
      {"OnPlayableOpenedCallback", &F::OnPlayableOpened, 24},
      {"OnPlayableClosedCallback", &F::OnPlayableClosed, 25},
      {"OnPlayableCompletedCallback", &F::OnPlayableCompleted, 26},
      {"OnPlayableClickedCallback", &F::OnPlayableClicked, 27},
      {"OnPlayableNoFillCallback", &F::OnPlayableNoFill, 28},
      {"OnPlayableErrorCallback", &F::OnPlayableError, 29},
      {"OnPlayableCachedCallback", &F::OnPlayableCached, 30},
      {"OnPanelLoadedCallback", &F::OnPanelLoaded, 31},
      {"OnPanelShowCallback", &F::OnPanelShow, 32},
      {"OnPanelClickCallback", &F::OnPanelClick, 33},
      {"OnPanelNoFillCallback", &F::OnPanelNoFill, 34},
      {"OnPanelErrorCallback", &F::OnPanelError, 35},
      {"OnConversionModelUpdateCallback", &F::OnConversionModelUpdate, 37},
      {"OnLoggedNativeMessageCallback", &F::OnLoggedNativeMessage, 38},
  };
  return cases;
}

TEST_F(OvikAdsTest, EachReceiverRaisesExactlyItsEventWithTheMessageText) {
  Facade();
  // Keeps the two tables the same length. A receiver added to the facade without a row here fails
  // at this point instead of staying untested.
  ASSERT_EQ(OvikAds::Receivers().size(), ReceiverCases().size());
  std::vector<std::pair<OvikAds::Event*, int>> raised;
  // Listeners go on all events before the first message. A message that raises a wrong event or a
  // second one is then seen as well, which listening to the expected event alone would miss.
  for (const ReceiverCase& c : ReceiverCases())
    c.event->Add([&raised, event = c.event](const OvikAdsEvent& e) {
      // Stores which event was raised next to the id it carried, because the two can be wrong
      // independently.
      raised.emplace_back(event, static_cast<int>(e.id));
      EXPECT_EQ(std::any_cast<std::string>(e.data), "{\"raw\": 1}") << "the text, unparsed";
    });
  for (const ReceiverCase& c : ReceiverCases()) {
    SCOPED_TRACE(c.message);
    // The listeners stay attached for the whole loop, so the record has to be emptied for each
    // row.
    raised.clear();
    Deliver(c.message, "{\"raw\": 1}");
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].first, c.event);
    EXPECT_EQ(raised[0].second, c.id);
  }
}

TEST_F(OvikAdsTest, AMessageReachesOnlyTheListenersOfItsOwnEvent) {
  Facade();
  Texts panel;
  // Adding a listener gives back a number, which Remove takes further down to detach exactly this
  // one.
  const int show = OvikAds::OnPanelShow +=
      [&](const OvikAdsEvent& e) { panel.push_back("show " + std::any_cast<std::string>(e.data)); };
  OvikAds::OnPanelClick +=
      [&](const OvikAdsEvent& e) { panel.push_back("click " + std::any_cast<std::string>(e.data)); };
  // No listener is attached to this event. The message must neither fail nor spill over to the
  // other panel events.
  Deliver("OnPanelLoadedCallback", "p");
  Deliver("OnPanelShowCallback", "p");
  Deliver("OnPanelClickCallback", "p");
  OvikAds::OnPanelShow.Remove(show);
  // Would add "show again" if the removal had not worked. The listener for clicks is untouched by
  // it.
  Deliver("OnPanelShowCallback", "again");
  EXPECT_EQ(panel, (Texts{"show p", "click p"}));
}

// The back end registers RequestProductionAppId with the SDK, but the facade has no method of that
// name. The request is sent and then ends as a problem in the engine's log, without an event.
TEST_F(OvikAdsTest, TheProductionAppIdRequestFindsNoReceiver) {
  Started();
  ListenToAll();
  ASSERT_TRUE(sdk->SendProductionAppIdRequest("com.kestrova.game"));
  Frames(1);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(Problem("Message RequestProductionAppId to 'Kestrova': no component has that method"));
}

TEST_F(OvikAdsTest, InitNativeBridgeRegistersTheFacadesObjectName) {
  // Java addresses its answers by object name, so a facade on an object with another name must
  // register that name or its answers would be lost.
  OvikAds* facade = Facade("House Ads Object");
  facade->InitNativeBridge();
  const auto registrations = sdk->CallsTo("setStaticEvents");
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(engine::NativeArg<std::string>(registrations[0].args, 0), "House Ads Object");
}

// The settings as the facade forwards them: operation, Java method, the argument's kind.
struct SettingCase {
  // Takes the facade as an argument because a new row cannot know which object the test will
  // create.
  std::function<void(OvikAds&)> call;
  const char* java_method;
  const char* arg;
};

TEST_F(OvikAdsTest, SettingsGoOutBeforeInitAndLoadsShowsAndPanelsOnlyAfterIt) {
  // The bridge is started but Init has not run, which is the state that separates the two groups
  // below.
  OvikAds& facade = Started(false);
  const std::vector<SettingCase> settings{
      {[](OvikAds& f) { f.SetDebugMode(true); }, "setDebugMode", "bool true"},
      {[](OvikAds& f) { f.SetCacheIdleTimeout(30); }, "setCacheIdleTimeout", "int 30"},
      {[](OvikAds& f) { f.SetCacheFailedTimeout(60); }, "setCacheFailedTimeout", "int 60"},
      {[](OvikAds& f) { f.SetCacheHandleTimeout(15); }, "setCacheHandleTimeout", "int 15"},
      {[](OvikAds& f) { f.SetConnectionSpeedLimit(256); }, "setConnectionSpeedLimit", "int 256"},
      {[](OvikAds& f) { f.SetConnectionTimeout(20); }, "setConnectionTimeout", "int 20"},
      {[](OvikAds& f) { f.SetSpeedTestPacketUrl("https://s"); }, "setSpeedTestPacketUrl", "text https://s"},
      {[](OvikAds& f) { f.SetSpeedTestPacketSize(65536); }, "setSpeedTestPacketSize", "int 65536"},
      {[](OvikAds& f) { f.SetVastUrl("https://v"); }, "setVastUrl", "text https://v"},
      {[](OvikAds& f) { f.SetCacheStaticLimit(3); }, "setCacheStaticLimit", "int 3"},
      {[](OvikAds& f) { f.SetCacheVideoLimit(2); }, "setCacheVideoLimit", "int 2"},
      {[](OvikAds& f) { f.SetCachePanelLimit(1); }, "setCachePanelLimit", "int 1"},
      {[](OvikAds& f) { f.SetCachedAdsQueueLimit(4); }, "setCachedAdsQueueLimit", "int 4"},
      {[](OvikAds& f) { f.SetAutoCacheStaticState(true); }, "setAutoCacheStaticState", "bool true"},
      {[](OvikAds& f) { f.SetAutoCacheVideoState(false); }, "setAutoCacheVideoState", "bool false"},
      {[](OvikAds& f) { f.SetAutoCachePanelState(true); }, "setAutoCachePanelState", "bool true"},
      {[](OvikAds& f) { f.SetCachedAdsQueueState(false); }, "setCachedAdsQueueState", "bool false"},
      {[](OvikAds& f) { f.InterstitialVideoDuration(15); }, "interstitialVideoDuration", "int 15"},
      {[](OvikAds& f) { f.SetCloseableVideo(true); }, "setCloseableVideo", "bool true"},
      {[](OvikAds& f) { f.SetCampaignCappingState(true); }, "setCampaignCappingState", "bool true"},
      {[](OvikAds& f) { f.SetCreativeCappingState(false); }, "setCreativeCappingState", "bool false"},
      {[](OvikAds& f) { f.SetGameCappingState(true); }, "setGameCappingState", "bool true"},
      {[](OvikAds& f) { f.SetCampaignInRowCappingState(false); }, "setCampaignInRowCappingState", "bool false"},
      {[](OvikAds& f) { f.SetCreativeInRowCappingState(true); }, "setCreativeInRowCappingState", "bool true"},
      {[](OvikAds& f) { f.SetGameInRowCappingState(false); }, "setGameInRowCappingState", "bool false"},
      {[](OvikAds& f) { f.SetCampaignMaxLoadsCappingState(true); }, "setCampaignMaxLoadsCappingState", "bool true"},
      {[](OvikAds& f) { f.SetCreativeMaxLoadsCappingState(false); }, "setCreativeMaxLoadsCappingState", "bool false"},
      {[](OvikAds& f) { f.SetGameMaxLoadsCappingState(true); }, "setGameMaxLoadsCappingState", "bool true"},
      {[](OvikAds& f) { f.SetCampaignsCappedByAdType(false); }, "setCampaignsCappedByAdType", "bool false"},
      {[](OvikAds& f) { f.SetCreativeCappedByAdType(true); }, "setCreativeCappedByAdType", "bool true"},
      {[](OvikAds& f) { f.SetGamesCappedByAdType(false); }, "setGamesCappedByAdType", "bool false"},
      {[](OvikAds& f) { f.SetCampaignsInRowLimit(2); }, "setCampaignsInRowLimit", "int 2"},
      {[](OvikAds& f) { f.SetCreativeInRowLimit(1); }, "setCreativeInRowLimit", "int 1"},
      {[](OvikAds& f) { f.SetGameInRowLimit(2); }, "setGameInRowLimit", "int 2"},
      {[](OvikAds& f) { f.SetCappingPerCampaign(5); }, "setCappingPerCampaign", "int 5"},
      {[](OvikAds& f) { f.SetCappingPerCreative(3); }, "setCappingPerCreative", "int 3"},
      {[](OvikAds& f) { f.SetCappingPerGame(4); }, "setCappingPerGame", "int 4"},
      {[](OvikAds& f) { f.SetInstallTrackingUrl("https://i"); }, "setInstallTrackingUrl", "text https://i"},
      {[](OvikAds& f) { f.SetSingularEnabled(true); }, "setSingularEnabled", "bool true"},
  };
  for (const SettingCase& c : settings) {
    SCOPED_TRACE(c.java_method);
    // A setting must cause one call of its own, so the record is emptied before each row.
    sdk->ClearCalls();
    c.call(facade);
    const auto calls = sdk->Calls();
    ASSERT_EQ(calls.size(), 1u) << "forwarded before Init";
    EXPECT_EQ(calls[0].method, c.java_method);
    EXPECT_EQ(Args(calls[0].args), Texts{c.arg});
  }

  // Holds method names without arguments. It is the gate at Init that matters here; what these
  // calls pass to Java is checked with the Android back end.
  const std::vector<std::pair<std::function<void(OvikAds&)>, const char*>> ads{
      {[](OvikAds& f) { f.LoadInterstitial(); }, "loadInterstitial"},
      {[](OvikAds& f) { f.ShowInterstitial(); }, "showInterstitial"},
      {[](OvikAds& f) { f.ShowCachedInterstitial(); }, "showCachedInterstitial"},
      {[](OvikAds& f) { f.LoadInterstitialVideo(); }, "loadInterstitialVideo"},
      {[](OvikAds& f) { f.ShowInterstitialVideo(); }, "showInterstitialVideo"},
      {[](OvikAds& f) { f.ShowCachedInterstitialVideo(); }, "showCachedInterstitialVideo"},
      {[](OvikAds& f) { f.LoadRewardedVideo(); }, "loadRewardedVideo"},
      {[](OvikAds& f) { f.ShowRewardedVideo(); }, "showRewardedVideo"},
      {[](OvikAds& f) { f.ShowCachedRewardedVideo(); }, "showCachedRewardedVideo"},
      {[](OvikAds& f) { f.LoadPlayable(); }, "loadPlayable"},
      {[](OvikAds& f) { f.ShowPlayable(); }, "showPlayable"},
      {[](OvikAds& f) { f.ShowCachedPlayable(); }, "showCachedPlayable"},
      {[](OvikAds& f) { f.LoadPanel(); }, "loadPanel"},
      {[](OvikAds& f) { f.ShowPanel(false); }, "showPanel"},
      {[](OvikAds& f) { f.HidePanel(true); }, "hidePanel"},
  };
  sdk->ClearCalls();
  // A load or show before Init is lost without an error, unlike the filter and campaign
  // operations, which wait.
  for (const auto& [call, method] : ads) call(facade);
  EXPECT_TRUE(sdk->Calls().empty()) << "dropped before Init";

  facade.Init();
  // Init makes a call to Java itself, which would otherwise stand at the front of the list.
  sdk->ClearCalls();
  Texts expected;
  for (const auto& [call, method] : ads) {
    call(facade);
    expected.push_back(method);
  }
  // Compares the full list, so a missing call, a doubled one and a changed order all fail.
  EXPECT_EQ(Methods(), expected);
}

// Records what the Android back end does not forward.
class RecordingBackEnd : public OvikAdsDummy {
 public:
  void InitSharedData(const std::string& suite) override { calls.push_back("InitSharedData " + suite); }
  void TrackInstall() override { calls.push_back("TrackInstall"); }
  void Print(const std::string& tag, const std::string& message) override {
    calls.push_back("Print " + tag + " " + message);
  }
  void Init() override { calls.push_back("Init"); }
  // One shared list for the overrides, so a test can check the order across different operations
  // as well as the number of calls.
  Texts calls;
};

TEST_F(OvikAdsTest, InitRunsOnceAndOnlyWithABackEnd) {
  // Without a back end, Init must leave both the flag and the completion unset. If it set them,
  // the later Init with a real back end would be taken for a repeat and skipped.
  OvikAds::ovikAds = nullptr;
  OvikAds* facade = Facade();
  facade->Init();
  EXPECT_FALSE(OvikAds::is_initialized);
  EXPECT_FALSE(OvikAds::initialization_completion.IsSet());

  auto backEnd = std::make_shared<RecordingBackEnd>();
  OvikAds::ovikAds = backEnd;
  facade->initSharedData("group.com.kestrova.apps");
  facade->TrackInstall();
  facade->Print("tag", "text");
  facade->Init();
  // The repeat must not reach the back end. The expected list therefore ends with a single "Init",
  // although the facade was asked three times in this test.
  facade->Init();
  EXPECT_TRUE(OvikAds::is_initialized);
  EXPECT_TRUE(OvikAds::initialization_completion.IsSet());
  EXPECT_EQ(backEnd->calls,
            (Texts{"InitSharedData group.com.kestrova.apps", "TrackInstall", "Print tag text", "Init"}));
}

TEST_F(OvikAdsTest, ShowPanelPassesThePanelOffsetOfTheMomentOfTheCall) {
  OvikAds& facade = Started();
  facade.ShowPanel(true);
  // The offset lives in AdServices and not in the facade. The first call went out with 0,0 and the
  // second goes out with 12,-7, so the facade reads the value when it is called and does not keep
  // one from its start.
  AdServices::SetPanelAdOffset(AdOffset{12, -7});
  facade.ShowPanel(true);
  const auto shows = sdk->CallsTo("showPanel");
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(Args(shows[0].args), (Texts{"activity", "context", "bool true", "offset 0,0"}));
  EXPECT_EQ(Args(shows[1].args), (Texts{"activity", "context", "bool true", "offset 12,-7"}));
}

// These static operations wait for the initialisation and then run in the order in which they were
// issued. A getter therefore sees the state as of its place in the line and not the final one.
TEST_F(OvikAdsTest, WaitingOperationsReachTheSdkAfterInitInCallOrder) {
  OvikAds& facade = Started(false);
  OvikAds::AddFilter("kids");
  OvikAds::AddFilter("puzzle");
  // Issued after both filters are added and before one is removed. Its answer must be "kids" and
  // "puzzle", even though it is worked out much later.
  auto before = OvikAds::GetFilters();
  OvikAds::RemoveFilter("kids");
  OvikAds::SetTargetAdCampaign("camp-1");
  auto campaign = OvikAds::GetTargetAdCampaign();
  // Passing frames alone must not release the waiting calls; Init is what does it.
  Frames(2);
  EXPECT_TRUE(sdk->Calls().empty()) << "they wait for Init";
  EXPECT_FALSE(before.IsDone());

  facade.Init();
  auto after = OvikAds::GetFilters();  // issued after Init, behind the waiting ones
  // Removes the call that Init itself made. Nothing of the waiting operations is lost, because
  // they run on the next frame.
  sdk->ClearCalls();
  EXPECT_FALSE(after.IsDone()) << "the waiting calls go first";
  Frames(1);
  // Seven calls for six that waited and one that came after Init. The late getFilters stays last,
  // so a call made right after Init cannot overtake older ones.
  EXPECT_EQ(Methods(), (Texts{"addFilter", "addFilter", "getFilters", "removeFilter", "setTargetAdCampaign",
                              "getTargetAdCampaign", "getFilters"}));
  // The results are read below, which makes sense only for tasks that have finished.
  ASSERT_TRUE(before.IsDone() && campaign.IsDone() && after.IsDone());
  EXPECT_EQ(before.Result(), (Texts{"kids", "puzzle"}));
  EXPECT_EQ(campaign.Result(), "camp-1");
  EXPECT_EQ(after.Result(), Texts{"puzzle"});

  sdk->ClearCalls();
  OvikAds::SetTargetAdCampaign("");
  // The queue is empty and Init is done, so the call reaches the SDK at once, with no frame in
  // between.
  EXPECT_EQ(Methods(), Texts{"setTargetAdCampaign"}) << "no wait once Init has run";
  EXPECT_EQ(OvikAds::GetTargetAdCampaign().Result(), "");
}

TEST_F(OvikAdsTest, WithoutABackEndTheWaitingOperationsEndAtOnce) {
  Started(false);
  // Taken away after the facade has started, while Init is still missing. With nobody to forward
  // to, waiting would be pointless.
  OvikAds::ovikAds = nullptr;
  OvikAds::AddFilter("kids");
  const auto filters = OvikAds::GetFilters();
  const auto campaign = OvikAds::GetTargetAdCampaign();
  // The tasks are finished with default results, not faulted, so a caller that awaits them carries
  // on normally.
  ASSERT_TRUE(filters.IsDone() && campaign.IsDone());
  EXPECT_TRUE(filters.Result().empty());
  EXPECT_EQ(campaign.Result(), "");
  // Nothing may stay registered for an Init that would have no back end to serve it.
  EXPECT_EQ(OvikAds::initialization_completion.WaitingCount(), 0u);
  EXPECT_EQ(Facade()->GetConversionModel(), std::nullopt);
}

// Two of the three waiting operations fail, and they report it in different ways. AddFilter
// returns nothing to its caller, so its error goes to the log; GetTargetAdCampaign has a task that
// can carry the error.
TEST_F(OvikAdsTest, AFailureOfAWaitingOperationIsLoggedOrFaultsItsTaskAndTheNextOnesRun) {
  OvikAds& facade = Started(false);
  sdk->ScriptFailure("addFilter", "native crash");
  sdk->ScriptFailure("getTargetAdCampaign", "no campaign store");
  OvikAds::AddFilter("kids");
  auto campaign = OvikAds::GetTargetAdCampaign();
  OvikAds::SetTargetAdCampaign("camp-2");
  facade.Init();
  Frames(1);
  EXPECT_TRUE(Problem("native crash")) << "handed to the engine's unhandled-error log";
  ASSERT_TRUE(campaign.IsFaulted());
  EXPECT_EQ(campaign.Error(), "no campaign store");
  // The last operation stood behind both failures. Its value in the SDK proves that an exception
  // does not stop the rest of the line.
  EXPECT_EQ(sdk->TargetAdCampaign(), "camp-2");
}

TEST_F(OvikAdsTest, OneLiveFacadeAndALaterOneOnAnotherObjectRemovesItsObject) {
  // An empty scene to switch to, so what is left afterwards must have survived the change.
  WriteScene("next", "[]");
  OvikAds* first = Facade("Kestrova");
  // A second component on the same object. Removing its object would take the first facade along,
  // so this case must be treated differently from a copy elsewhere.
  auto* sameObject = first->object().AddComponent<OvikAds>();
  OvikAds* second = Facade("Kestrova copy");
  // Handles are taken while both still exist. Unlike plain pointers, they can be asked after the
  // frame whether their target is gone.
  auto secondObject = second->object().handle();
  auto sameHandle = sameObject->HandleAs<OvikAds>();
  Frames(1);
  EXPECT_EQ(OvikAds::instance.get(), first);
  EXPECT_FALSE(secondObject) << "the later facade removed its own object";
  EXPECT_TRUE(sameHandle) << "a second facade on the instance's object is left alone";

  engine->scenes().LoadScene("next");
  Frames(2);
  EXPECT_EQ(OvikAds::instance.get(), first) << "it survives scene loads";
}

TEST_F(OvikAdsTest, TheVersionRows) {
  VersionsConsole console;
  Kestrova::OvikAdsPackage::OvikAdsPackageVersions().OnPackageVersionAdd();
  // A single row holds all three lines. The two lines without a date still end in a space before
  // the line break, so the comparison must keep it.
  EXPECT_EQ(console.rows(), Texts{"Kestrova OvikAds: 2.0.10 November 17, 2023\nGoogle Exoplayer SDK: 2.12.1 \n"
                                  "Android GIF Drawable: 1.2.24 \n"});
}

// The stand-in's answers, delivered to the facade by their registered names.
TEST_F(OvikAdsTest, TheStandInAnswersLoadsAndShowsWithTheRegisteredMessages) {
  using Load = platform::HouseAdSdk::LoadAnswer;
  using Show = platform::HouseAdSdk::ShowAnswer;
  struct Case {
    const char* what;
    std::function<void(platform::HouseAdSdk&)> script;
    std::function<void(OvikAds&)> call;
    // Entries in the form of ListenToAll, the event's id and then its text. An empty list means
    // that the SDK stays silent.
    Texts expected;
  };
  // The numbers are the ids from ReceiverCases. A full rewarded show gives 16, 18, 17: opened,
  // completed, closed, so completion arrives before the close although its id is higher. Closed
  // early, it gives 16 and 17, and the missing 18 is the sole sign that the video was not watched
  // to the end.
  const std::vector<Case> cases{
      {"an interstitial fills by default", {}, [](OvikAds& f) { f.LoadInterstitial(); }, {"0 interstitial"}},
      {"no fill",
       [](auto& s) { s.ScriptLoad(Format::RewardedVideo, Load::NoFill); },
       [](OvikAds& f) { f.LoadRewardedVideo(); },
       {"20 NO_FILL"}},
      {"an error",
       [](auto& s) { s.ScriptLoad(Format::Playable, Load::Error); },
       [](OvikAds& f) { f.LoadPlayable(); },
       {std::string("29 ") + platform::HouseAdSdk::kErrorText}},
      {"a time-out error",
       [](auto& s) { s.ScriptLoad(Format::InterstitialVideo, Load::TimeoutError); },
       [](OvikAds& f) { f.LoadInterstitialVideo(); },
       {std::string("13 ") + platform::HouseAdSdk::kTimeoutErrorText}},
      {"cached",
       [](auto& s) { s.ScriptLoad(Format::Interstitial, Load::Cached); },
       [](OvikAds& f) { f.LoadInterstitial(); },
       {"6 interstitial"}},
      {"no answer",
       [](auto& s) { s.ScriptLoad(Format::Interstitial, Load::Nothing); },
       [](OvikAds& f) { f.LoadInterstitial(); },
       {}},
      {"an interstitial show", {}, [](OvikAds& f) { f.ShowInterstitial(); }, {"1 interstitial", "3 interstitial"}},
      {"a rewarded show completes",
       {},
       [](OvikAds& f) { f.ShowRewardedVideo(); },
       {"16 video", "18 video", "17 video"}},
      {"a cached playable completes",
       {},
       [](OvikAds& f) { f.ShowCachedPlayable(); },
       {"24 playable", "26 playable", "25 playable"}},
      {"a rewarded show closed early",
       [](auto& s) { s.ScriptShow(Format::RewardedVideo, Show::ClosesUncompleted); },
       [](OvikAds& f) { f.ShowRewardedVideo(); },
       {"16 video", "17 video"}},
      {"a show that never answers",
       [](auto& s) { s.ScriptShow(Format::InterstitialVideo, Show::Nothing); },
       [](OvikAds& f) { f.ShowInterstitialVideo(); },
       {}},
      {"the panel loads", {}, [](OvikAds& f) { f.LoadPanel(); }, {"31 panel"}},
      {"the panel shows and is clicked",
       [](auto& s) { s.ScriptShow(Format::Panel, Show::CompletesAfterAClick); },
       [](OvikAds& f) { f.ShowPanel(true); },
       {"32 panel", "33 panel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestartEngine();
    OvikAds& facade = Started();
    ListenToAll();
    heard.clear();
    // Calling an empty std::function throws, so cases without a script skip this step. A script
    // must run before the call whose answer it decides.
    if (c.script) c.script(*sdk);
    c.call(facade);
    // Events must not be raised from inside the load or show call; a caller can finish its own
    // work before the answer arrives.
    EXPECT_TRUE(heard.empty()) << "the answer comes later";
    // Enough frames for the longest sequence, and some to spare, so that an unexpected extra event
    // would also be heard.
    Frames(8);
    EXPECT_EQ(heard, c.expected);
  }
}

TEST_F(OvikAdsTest, TheStandInTellsTheConversionModelAndItsNativeLog) {
  OvikAds& facade = Started();
  ListenToAll();
  // Has two effects: it sends the message behind event 37, and it stores the text that
  // GetConversionModel reads below.
  sdk->SendConversionModelUpdate(R"({"name": "m", "keyword": "k", "ad_type": "video", "levels": []})");
  sdk->SendLoggedMessage("cache warmed");
  Frames(1);
  // The event carries the JSON exactly as it was sent. A listener that wants the fields has to ask
  // the facade for the parsed model.
  EXPECT_EQ(heard, (Texts{R"(37 {"name": "m", "keyword": "k", "ad_type": "video", "levels": []})", "38 cache warmed"}));
  // Checked before the next line reads the name through the returned optional.
  ASSERT_TRUE(facade.GetConversionModel());
  EXPECT_EQ(facade.GetConversionModel()->name, "m");
}

}  // namespace
