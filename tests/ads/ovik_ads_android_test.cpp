#include "ads/ovikads/ovik_ads_android.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ovikads/ovik_ads_dummy.h"
#include "ads/ovikads/ovik_ads_ios.h"
#include "engine/application.h"
#include "ovik_ads_fixture.h"

namespace {

using Kestrova::Ads::AdOffset;
using Kestrova::OvikAdsPackage::InterfaceNativeBridge;
using Kestrova::OvikAdsPackage::OvikAdsAndroid;
using Kestrova::OvikAdsPackage::OvikAdsDummy;
using Kestrova::OvikAdsPackage::OvikAdsIOS;
using Ops = std::vector<std::string>;

class OvikAdsAndroidTest : public OvikAdsFixture {
 protected:
  // The back end with its handles, the registrations forgotten.
  void Start() {
    // The name stands for the engine object that receives Java's messages. It ends up as the first
    // argument of the registrations.
    android.InitNativeBridge("Kestrova");
    // InitNativeBridge makes nine calls of its own, getInstance and eight registrations. If they
    // stayed in the record, a test that expects one call would find ten.
    sdk->ClearCalls();
  }
  // A plain member with open handles, so a test can null a single handle or assign a fresh back
  // end over the used one.
  OvikAdsAndroid android;
};

// One forwarded operation and the single Java call it must cause. Three tests walk these rows: the
// argument check, the missing-handle check and the editor check.
struct SlotCase {
  // Doubles as a lookup key. EachSlotNeedsItsHandles finds its row by this text, so the spelling
  // must match the needs table there.
  const char* operation;
  std::function<void(OvikAdsAndroid&)> call;
  // Written out in full because it cannot be derived from the C++ name: SetConversionModelUpdated
  // calls setConversionModelUpdate, and GetConversionModel calls getConversionModelJson.
  const char* java_method;
  // In the wording that Args produces and in Java's argument order, including the handles that the
  // back end adds by itself. LoadPanel takes nothing in C++ and still has two entries, activity
  // and context.
  Ops args;
};

// Built once, on first use, and then shared by the tests. The integer rows use different numbers,
// such as 18 for the static limit and 19 for the video limit, so a fixed value in a setter would
// not pass. The event rows send "o", "1", "2" and so on, so two swapped texts show up as a wrong
// order.
const std::vector<SlotCase>& SlotCases() {
  static const std::vector<SlotCase> cases{
      {"Init", [](OvikAdsAndroid& a) { a.Init(); }, "init", {"context"}},
      {"SetDebugMode", [](OvikAdsAndroid& a) { a.SetDebugMode(true); }, "setDebugMode", {"bool true"}},
      {"SetCacheIdleTimeout", [](OvikAdsAndroid& a) { a.SetCacheIdleTimeout(3); }, "setCacheIdleTimeout", {"int 3"}},
      {"SetCacheFailedTimeout",
       [](OvikAdsAndroid& a) { a.SetCacheFailedTimeout(4); },
       "setCacheFailedTimeout",
       {"int 4"}},
      {"SetCacheHandleTimeout",
       [](OvikAdsAndroid& a) { a.SetCacheHandleTimeout(5); },
       "setCacheHandleTimeout",
       {"int 5"}},
      {"SetConnectionSpeedLimit",
       [](OvikAdsAndroid& a) { a.SetConnectionSpeedLimit(6); },
       "setConnectionSpeedLimit",
       {"int 6"}},
      {"SetConnectionTimeout", [](OvikAdsAndroid& a) { a.SetConnectionTimeout(7); }, "setConnectionTimeout", {"int 7"}},
      {"SetSpeedTestPacketUrl",
       [](OvikAdsAndroid& a) { a.SetSpeedTestPacketUrl("u8"); },
       "setSpeedTestPacketUrl",
       {"text u8"}},
      {"SetSpeedTestPacketSize",
       [](OvikAdsAndroid& a) { a.SetSpeedTestPacketSize(9); },
       "setSpeedTestPacketSize",
       {"int 9"}},
      {"SetVastUrl", [](OvikAdsAndroid& a) { a.SetVastUrl("v10"); }, "setVastUrl", {"text v10"}},
      {"AddFilter", [](OvikAdsAndroid& a) { a.AddFilter("f12"); }, "addFilter", {"text f12"}},
      {"RemoveFilter", [](OvikAdsAndroid& a) { a.RemoveFilter("f13"); }, "removeFilter", {"text f13"}},
      {"GetFilters", [](OvikAdsAndroid& a) { a.GetFilters(); }, "getFilters", {}},
      {"SetTargetAdCampaign",
       [](OvikAdsAndroid& a) { a.SetTargetAdCampaign("c15"); },
       "setTargetAdCampaign",
       {"text c15"}},
      {"GetTargetAdCampaign", [](OvikAdsAndroid& a) { a.GetTargetAdCampaign(); }, "getTargetAdCampaign", {}},
      {"GetConversionModel", [](OvikAdsAndroid& a) { a.GetConversionModel(); }, "getConversionModelJson", {}},
      {"SetCacheStaticLimit", [](OvikAdsAndroid& a) { a.SetCacheStaticLimit(18); }, "setCacheStaticLimit", {"int 18"}},
      {"SetCacheVideoLimit", [](OvikAdsAndroid& a) { a.SetCacheVideoLimit(19); }, "setCacheVideoLimit", {"int 19"}},
      {"SetCachePanelLimit", [](OvikAdsAndroid& a) { a.SetCachePanelLimit(20); }, "setCachePanelLimit", {"int 20"}},
      {"SetCachedAdsQueueLimit",
       [](OvikAdsAndroid& a) { a.SetCachedAdsQueueLimit(21); },
       "setCachedAdsQueueLimit",
       {"int 21"}},
      {"SetAutoCacheStaticState",
       [](OvikAdsAndroid& a) { a.SetAutoCacheStaticState(true); },
       "setAutoCacheStaticState",
       {"bool true"}},
      {"SetAutoCacheVideoState",
       [](OvikAdsAndroid& a) { a.SetAutoCacheVideoState(false); },
       "setAutoCacheVideoState",
       {"bool false"}},
      {"SetAutoCachePanelState",
       [](OvikAdsAndroid& a) { a.SetAutoCachePanelState(true); },
       "setAutoCachePanelState",
       {"bool true"}},
      {"SetCachedAdsQueueState",
       [](OvikAdsAndroid& a) { a.SetCachedAdsQueueState(false); },
       "setCachedAdsQueueState",
       {"bool false"}},
      {"LoadInterstitial", [](OvikAdsAndroid& a) { a.LoadInterstitial(); }, "loadInterstitial", {"context"}},
      {"ShowInterstitial", [](OvikAdsAndroid& a) { a.ShowInterstitial(); }, "showInterstitial", {"context"}},
      {"ShowCachedInterstitial",
       [](OvikAdsAndroid& a) { a.ShowCachedInterstitial(); },
       "showCachedInterstitial",
       {"context"}},
      {"LoadInterstitialVideo",
       [](OvikAdsAndroid& a) { a.LoadInterstitialVideo(); },
       "loadInterstitialVideo",
       {"context"}},
      {"ShowInterstitialVideo",
       [](OvikAdsAndroid& a) { a.ShowInterstitialVideo(); },
       "showInterstitialVideo",
       {"context"}},
      {"ShowCachedInterstitialVideo",
       [](OvikAdsAndroid& a) { a.ShowCachedInterstitialVideo(); },
       "showCachedInterstitialVideo",
       {"context"}},
      {"InterstitialVideoDuration",
       [](OvikAdsAndroid& a) { a.InterstitialVideoDuration(32); },
       "interstitialVideoDuration",
       {"int 32"}},
      {"LoadRewardedVideo", [](OvikAdsAndroid& a) { a.LoadRewardedVideo(); }, "loadRewardedVideo", {"context"}},
      {"ShowRewardedVideo", [](OvikAdsAndroid& a) { a.ShowRewardedVideo(); }, "showRewardedVideo", {"context"}},
      {"ShowCachedRewardedVideo",
       [](OvikAdsAndroid& a) { a.ShowCachedRewardedVideo(); },
       "showCachedRewardedVideo",
       {"context"}},
      {"SetCloseableVideo", [](OvikAdsAndroid& a) { a.SetCloseableVideo(true); }, "setCloseableVideo", {"bool true"}},
      {"LoadPlayable", [](OvikAdsAndroid& a) { a.LoadPlayable(); }, "loadPlayable", {"context"}},
      {"ShowPlayable", [](OvikAdsAndroid& a) { a.ShowPlayable(); }, "showPlayable", {"context"}},
      {"ShowCachedPlayable", [](OvikAdsAndroid& a) { a.ShowCachedPlayable(); }, "showCachedPlayable", {"context"}},
      {"LoadPanel", [](OvikAdsAndroid& a) { a.LoadPanel(); }, "loadPanel", {"activity", "context"}},
      {"ShowPanel",
       [](OvikAdsAndroid& a) {
         // The two parts differ in size and in sign, so swapping x and y or losing the minus gives
         // something other than "offset 3,-4".
         a.ShowPanel(true, AdOffset{3, -4});
       },
       "showPanel",
       {"activity", "context", "bool true", "offset 3,-4"}},
      {"HidePanel", [](OvikAdsAndroid& a) { a.HidePanel(false); }, "hidePanel", {"activity", "context", "bool false"}},
      {"SetCampaignCappingState",
       [](OvikAdsAndroid& a) { a.SetCampaignCappingState(true); },
       "setCampaignCappingState",
       {"bool true"}},
      {"SetCreativeCappingState",
       [](OvikAdsAndroid& a) { a.SetCreativeCappingState(false); },
       "setCreativeCappingState",
       {"bool false"}},
      {"SetGameCappingState",
       [](OvikAdsAndroid& a) { a.SetGameCappingState(true); },
       "setGameCappingState",
       {"bool true"}},
      {"SetCampaignInRowCappingState",
       [](OvikAdsAndroid& a) { a.SetCampaignInRowCappingState(false); },
       "setCampaignInRowCappingState",
       {"bool false"}},
      {"SetCreativeInRowCappingState",
       [](OvikAdsAndroid& a) { a.SetCreativeInRowCappingState(true); },
       "setCreativeInRowCappingState",
       {"bool true"}},
      {"SetGameInRowCappingState",
       [](OvikAdsAndroid& a) { a.SetGameInRowCappingState(false); },
       "setGameInRowCappingState",
       {"bool false"}},
      {"SetCampaignMaxLoadsCappingState",
       [](OvikAdsAndroid& a) { a.SetCampaignMaxLoadsCappingState(true); },
       "setCampaignMaxLoadsCappingState",
       {"bool true"}},
      {"SetCreativeMaxLoadsCappingState",
       [](OvikAdsAndroid& a) { a.SetCreativeMaxLoadsCappingState(false); },
       "setCreativeMaxLoadsCappingState",
       {"bool false"}},
      {"SetGameMaxLoadsCappingState",
       [](OvikAdsAndroid& a) { a.SetGameMaxLoadsCappingState(true); },
       "setGameMaxLoadsCappingState",
       {"bool true"}},
      {"SetCampaignsCappedByAdType",
       [](OvikAdsAndroid& a) { a.SetCampaignsCappedByAdType(false); },
       "setCampaignsCappedByAdType",
       {"bool false"}},
      {"SetCreativeCappedByAdType",
       [](OvikAdsAndroid& a) { a.SetCreativeCappedByAdType(true); },
       "setCreativeCappedByAdType",
       {"bool true"}},
      {"SetGamesCappedByAdType",
       [](OvikAdsAndroid& a) { a.SetGamesCappedByAdType(false); },
       "setGamesCappedByAdType",
       {"bool false"}},
      {"SetCampaignsInRowLimit",
       [](OvikAdsAndroid& a) { a.SetCampaignsInRowLimit(55); },
       "setCampaignsInRowLimit",
       {"int 55"}},
      {"SetCreativeInRowLimit",
       [](OvikAdsAndroid& a) { a.SetCreativeInRowLimit(56); },
       "setCreativeInRowLimit",
       {"int 56"}},
      {"SetGameInRowLimit", [](OvikAdsAndroid& a) { a.SetGameInRowLimit(57); }, "setGameInRowLimit", {"int 57"}},
      {"SetCappingPerCampaign",
       [](OvikAdsAndroid& a) { a.SetCappingPerCampaign(58); },
       "setCappingPerCampaign",
       {"int 58"}},
      {"SetCappingPerCreative",
       [](OvikAdsAndroid& a) { a.SetCappingPerCreative(59); },
       "setCappingPerCreative",
       {"int 59"}},
      {"SetCappingPerGame", [](OvikAdsAndroid& a) { a.SetCappingPerGame(60); }, "setCappingPerGame", {"int 60"}},
      {"Print", [](OvikAdsAndroid& a) { a.Print("tag", "message"); }, "print", {"text tag", "text message"}},
      {"SetInstallTrackingUrl",
       [](OvikAdsAndroid& a) { a.SetInstallTrackingUrl("i63"); },
       "setInstallTrackingUrl",
       {"text i63"}},
      {"SetSingularEnabled",
       [](OvikAdsAndroid& a) { a.SetSingularEnabled(true); },
       "setSingularEnabled",
       {"bool true"}},
      {"SetStaticEvents",
       [](OvikAdsAndroid& a) { a.SetStaticEvents("o", "1", "2", "3", "4", "5", "6", "7"); },
       "setStaticEvents",
       {"text o", "text 1", "text 2", "text 3", "text 4", "text 5", "text 6", "text 7"}},
      {"SetVideoInterstitialEvents",
       [](OvikAdsAndroid& a) { a.SetVideoInterstitialEvents("o", "1", "2", "3", "4", "5", "6", "7", "8"); },
       "setVideoInterstitialEvents",
       {"text o", "text 1", "text 2", "text 3", "text 4", "text 5", "text 6", "text 7", "text 8"}},
      {"SetVideoEvents",
       [](OvikAdsAndroid& a) { a.SetVideoEvents("o", "1", "2", "3", "4", "5", "6", "7", "8"); },
       "setVideoEvents",
       {"text o", "text 1", "text 2", "text 3", "text 4", "text 5", "text 6", "text 7", "text 8"}},
      {"SetPlayableEvents",
       [](OvikAdsAndroid& a) { a.SetPlayableEvents("o", "1", "2", "3", "4", "5", "6", "7", "8"); },
       "setPlayableEvents",
       {"text o", "text 1", "text 2", "text 3", "text 4", "text 5", "text 6", "text 7", "text 8"}},
      {"SetPanelEvents",
       [](OvikAdsAndroid& a) { a.SetPanelEvents("o", "1", "2", "3", "4", "5"); },
       "setPanelEvents",
       {"text o", "text 1", "text 2", "text 3", "text 4", "text 5"}},
      {"SetProductionAppIdRequest",
       [](OvikAdsAndroid& a) { a.SetProductionAppIdRequest("o", "r"); },
       "setProductionAppIdRequest",
       {"text o", "text r"}},
      {"SetConversionModelUpdated",
       [](OvikAdsAndroid& a) { a.SetConversionModelUpdated("o", "c"); },
       "setConversionModelUpdate",
       {"text o", "text c"}},
      {"SetLoggedMessageEvent",
       [](OvikAdsAndroid& a) { a.SetLoggedMessageEvent("o", "l"); },
       "setLoggedMessageEvent",
       {"text o", "text l"}},
      {"SetIsCappingEnabled",
       [](OvikAdsAndroid& a) { a.SetIsCappingEnabled(false); },
       "setIsCappingEnabled",
       {"bool false"}},
      {"GetIsCappingEnabled", [](OvikAdsAndroid& a) { a.GetIsCappingEnabled(); }, "getIsCappingEnabled", {}},
      {"SetProductionAppId", [](OvikAdsAndroid& a) { a.SetProductionAppId("p"); }, "setProductionAppId", {"text p"}},
      {"SetPlatformName", [](OvikAdsAndroid& a) { a.SetPlatformName("android"); }, "setPlatformName", {"text android"}},
  };
  return cases;
}

TEST_F(OvikAdsAndroidTest, EachSlotCallsItsJavaMethodWithItsArgumentsInOrder) {
  Start();
  for (const SlotCase& c : SlotCases()) {
    SCOPED_TRACE(c.operation);
    // Drops the call of the previous row, so that index 0 below belongs to this one.
    sdk->ClearCalls();
    c.call(android);
    const auto calls = sdk->Calls();
    // Ends the test when the count is wrong, since calls[0] would be out of range on an empty
    // list. A count of two would mean that the operation forwards twice.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, c.java_method);
    EXPECT_EQ(Args(calls[0].args), c.args);
  }
}

// A missing handle must turn an operation into a quiet no-op, with no Java call and no exception.
// What an operation needs is not the same as what it passes on: SetStaticEvents needs the
// activity, although its Java call receives nothing but texts.
TEST_F(OvikAdsAndroidTest, EachSlotNeedsItsHandles) {
  // The needs column: b bridge, a activity, c context.
  const std::vector<std::pair<std::string, std::string>> needs{
      {"SetDebugMode", "b"},
      {"SetSpeedTestPacketUrl", "ba"},
      {"Init", "bc"},
      {"LoadInterstitial", "bc"},
      {"ShowRewardedVideo", "bc"},
      {"LoadPanel", "bac"},
      {"ShowPanel", "bac"},
      {"HidePanel", "bac"},
      {"SetStaticEvents", "ba"},
      {"SetLoggedMessageEvent", "ba"},
      {"AddFilter", "b"},
      {"GetIsCappingEnabled", "b"},
  };
  // Six sets of handles times twelve operations make 72 rounds. "ac" lacks just the bridge, so no
  // operation may reach Java with it. "ba" and "bc" tell the operations that need the activity
  // from those that need the context.
  for (const std::string present : {"", "b", "ba", "bc", "ac", "bac"}) {
    for (const auto& [operation, needed] : needs) {
      SCOPED_TRACE(operation + " with handles '" + present + "'");
      // The round before may have nulled some handles, so this one begins with a new back end and
      // fills it again.
      android = OvikAdsAndroid();
      Start();
      // Handles are taken away after Start and not before, because InitNativeBridge is the step
      // that fills them.
      if (present.find('b') == std::string::npos) android.nativeBridge = nullptr;
      if (present.find('a') == std::string::npos) android.activity = nullptr;
      if (present.find('c') == std::string::npos) android.context = nullptr;
      bool all = true;
      // A call is expected when no needed letter is missing. LoadPanel needs "bac": with "ba" the
      // c is not found and the expected count is 0. SetStaticEvents needs "ba": with "bac" both
      // letters are found, the spare c does not matter, and the count is 1.
      for (char handle : needed) all = all && present.find(handle) != std::string::npos;
      // Finds the row by comparing text with a std::string, not by pointer. A name without a row
      // would call nothing and then fail in the "bac" round, where one call is expected.
      for (const SlotCase& c : SlotCases())
        if (operation == c.operation) c.call(android);
      EXPECT_EQ(sdk->Calls().size(), all ? 1u : 0u);
    }
  }
}

// These interface operations do nothing on this back end instead of failing. Start is needed to
// make that meaningful: with the handles in place, the silence cannot come from a missing bridge.
TEST_F(OvikAdsAndroidTest, OperationsWithoutAJavaMethodCallNothing) {
  Start();
  android.InitSharedData("group.suite");
  android.TrackInstall();
  android.SetInterstitialEventCallbacks({}, {}, {}, {}, {}, {}, {});
  android.SetPanelEventCallbacks({}, {}, {}, {}, {});
  // The overload that takes a delegate. The one that takes two texts does reach Java and has a row
  // in SlotCases, so the explicit type here decides which of them is tested.
  android.SetProductionAppIdRequest(Kestrova::OvikAdsPackage::EventCallbackDelegate{});
  android.SetMessageLoggedEventCallback({});
  EXPECT_TRUE(sdk->Calls().empty());
}

TEST_F(OvikAdsAndroidTest, InitNativeBridgeTakesTheHandlesAndRegistersTheReceiversInOrder) {
  // A name other than the usual one, with a space in it, shows that the caller's text is passed on
  // unchanged and is not built in.
  android.InitNativeBridge("House Ads");
  EXPECT_EQ(android.activity, engine->nativeBridge().CurrentActivity());
  // Must hold before the class name is read through the pointer in the next check.
  ASSERT_NE(android.context, nullptr);
  EXPECT_EQ(android.context->ClassName(), engine::NativeBridge::kContextClass);
  EXPECT_EQ(android.nativeBridge, sdk->Instance());

  const auto calls = sdk->Calls();
  // One getInstance plus eight registrations. The exact count also catches a registration that was
  // added without a row below.
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_EQ(calls[0].method, "getInstance");
  EXPECT_EQ(Args(calls[0].args), Ops{"activity"});
  // Names are compared by position, and the order differs between formats: interstitials list
  // clicked before closed, while the three video-like formats list closed, completed and then
  // clicked. Copying one row to another format would therefore be wrong. The panel has five names,
  // with no closed or cached among them.
  const std::vector<std::pair<std::string, Ops>> registrations{
      {"setStaticEvents",
       {"OnInterstitialLoadedCallback", "OnInterstitialOpenedCallback", "OnInterstitialClickedCallback",
        "OnInterstitialClosedCallback", "OnInterstitialNoFillCallback", "OnInterstitialErrorCallback",
        "OnInterstitialCachedCallback"}},
      {"setVideoInterstitialEvents",
       {"OnInterstitialVideoLoadedCallback", "OnInterstitialVideoOpenedCallback", "OnInterstitialVideoClosedCallback",
        "OnInterstitialVideoCompletedCallback", "OnInterstitialVideoClickedCallback",
        "OnInterstitialVideoNoFillCallback", "OnInterstitialVideoErrorCallback", "OnInterstitialVideoCachedCallback"}},
      {"setVideoEvents",
       {"OnRewardedVideoLoadedCallback", "OnRewardedVideoOpenedCallback", "OnRewardedVideoClosedCallback",
        "OnRewardedVideoCompletedCallback", "OnRewardedVideoClickedCallback", "OnRewardedVideoNoFillCallback",
        "OnRewardedVideoErrorCallback", "OnRewardedVideoCachedCallback"}},
      {"setPlayableEvents",
       {"OnPlayableLoadedCallback", "OnPlayableOpenedCallback", "OnPlayableClosedCallback",
        "OnPlayableCompletedCallback", "OnPlayableClickedCallback", "OnPlayableNoFillCallback",
        "OnPlayableErrorCallback", "OnPlayableCachedCallback"}},
      {"setPanelEvents",
       {"OnPanelLoadedCallback", "OnPanelShowCallback", "OnPanelClickCallback", "OnPanelNoFillCallback",
        "OnPanelErrorCallback"}},
      {"setProductionAppIdRequest", {"RequestProductionAppId"}},
      {"setConversionModelUpdate", {"OnConversionModelUpdateCallback"}},
      {"setLoggedMessageEvent", {"OnLoggedNativeMessageCallback"}},
  };
  for (std::size_t i = 0; i < registrations.size(); ++i) {
    SCOPED_TRACE(registrations[i].first);
    // Shifted by one because getInstance sits at index 0; registration 0 is call 1 and
    // registration 7 is call 8.
    EXPECT_EQ(calls[i + 1].method, registrations[i].first);
    // Java gets the object name first and the receiver names after it. The panel row thus becomes
    // six texts.
    Ops expected{"text House Ads"};
    for (const auto& name : registrations[i].second) expected.push_back("text " + name);
    EXPECT_EQ(Args(calls[i + 1].args), expected);
  }
}

TEST_F(OvikAdsAndroidTest, InTheEditorNothingHappensAndTheReadersAnswerTheirDefaults) {
  // The platform has to change before InitNativeBridge runs, because that is the step which would
  // otherwise look up the handles.
  engine->application().platform = engine::RuntimePlatform::LinuxEditor;
  android.InitNativeBridge("Kestrova");
  EXPECT_EQ(android.nativeBridge, nullptr);
  EXPECT_EQ(android.activity, nullptr);
  // Runs the whole table without a bridge. Reaching the next line also proves that no operation
  // throws in this state.
  for (const SlotCase& c : SlotCases()) c.call(android);
  EXPECT_TRUE(sdk->Calls().empty());
  EXPECT_TRUE(android.GetFilters().empty());
  EXPECT_EQ(android.GetTargetAdCampaign(), "");
  EXPECT_EQ(android.GetConversionModel(), std::nullopt);
  // The odd one among the defaults: the other readers answer with something empty, while capping
  // counts as switched on when there is no bridge to ask.
  EXPECT_TRUE(android.GetIsCappingEnabled()) << "true without a bridge";
}

// InitNativeBridge works in the order activity, context, bridge, registrations, and does not roll
// back. After an exception, the handles found up to that point stay set and the registrations
// already made stay in force.
TEST_F(OvikAdsAndroidTest, AJavaFailureHalfWayReachesTheCallerAndKeepsTheHandlesStoredSoFar) {
  struct Case {
    const char* what;
    std::function<void()> script;
    // Whether the handle is expected to be set after the exception, in the order in which
    // InitNativeBridge obtains them.
    bool activity, context, bridge;
    Ops registered;
  };
  const Case cases[] = {
      {"no current activity", [this] { engine->nativeBridge().SetCurrentActivity(nullptr); }, false, false, false, {}},
      {"no bridge instance", [this] { sdk->ScriptFailure("getInstance", "no class"); }, true, true, false, {}},
      {"the third registration fails",
       [this] { sdk->ScriptFailure("setVideoEvents", "broken"); },
       true,
       true,
       true,
       {"setStaticEvents", "setVideoInterstitialEvents"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestartEngine();
    c.script();
    OvikAdsAndroid backEnd;
    // The exception is not swallowed or translated on its way, so a caller can catch the engine's
    // own type.
    EXPECT_THROW(backEnd.InitNativeBridge("Kestrova"), engine::NativeException);
    EXPECT_EQ(backEnd.activity != nullptr, c.activity);
    EXPECT_EQ(backEnd.context != nullptr, c.context);
    EXPECT_EQ(backEnd.nativeBridge != nullptr, c.bridge);
    Ops registered;
    for (const auto& method : Methods())
      if (method.rfind("set", 0) == 0 && method != "setVideoEvents") registered.push_back(method);
    EXPECT_EQ(registered, c.registered);
  }
}

TEST_F(OvikAdsAndroidTest, TheReadersAnswerTheSdkOrTheirDefaults) {
  Start();
  android.AddFilter("kids");
  android.AddFilter("puzzle");
  android.RemoveFilter("kids");
  android.SetTargetAdCampaign("camp-9");
  EXPECT_EQ(android.GetFilters(), Ops{"puzzle"});
  EXPECT_EQ(android.GetTargetAdCampaign(), "camp-9");
  EXPECT_TRUE(android.GetIsCappingEnabled()) << "the stand-in starts with capping on";

  // An empty NativeValue plays the part of a Java null. It overrides the stored "puzzle" and
  // "camp-9", so the empty results below come from the null handling.
  sdk->ScriptAnswer("getFilters", engine::NativeValue{});
  sdk->ScriptAnswer("getTargetAdCampaign", engine::NativeValue{});
  EXPECT_TRUE(android.GetFilters().empty()) << "null";
  EXPECT_EQ(android.GetTargetAdCampaign(), "") << "null";

  // A crash must stay distinguishable from a null: turning it into an empty list would hide it
  // from the caller.
  sdk->ScriptFailure("getFilters", "native crash");
  EXPECT_THROW(android.GetFilters(), engine::NativeException) << "other Java failures reach the caller";
}

TEST_F(OvikAdsAndroidTest, TheConversionModelReadsFromItsJsonAndIsNoneWhenItDoesNot) {
  using Kestrova::OvikAdsPackage::ConversionModel;
  Start();
  EXPECT_EQ(android.GetConversionModel(), std::nullopt) << "the SDK answers null";

  sdk->SendConversionModelUpdate(
      R"({"name": "spring", "keyword": "k", "ad_type": "video", "levels": [{"keyword": "l1", "link": "https://x/1"}]})");
  const auto model = android.GetConversionModel();
  // Ends the test when there is no model, because the lines below read through the optional.
  ASSERT_TRUE(model);
  EXPECT_EQ(*model, (ConversionModel{"spring", "k", "video", {{"l1", "https://x/1"}}}));
  // A round trip: the written text is parsed again and must give an equal model. A field name that
  // differs between reading and writing would break it.
  EXPECT_EQ(ConversionModel::FromJson(model->ToString()), model) << "ToString writes the same field names";
  EXPECT_NE(model->ToString().find("\n    \"name\": \"spring\""), std::string::npos) << "pretty-printed";

  // Covers text that is not JSON, JSON that is no object, a number in place of the name, a boolean
  // in place of a nested link, and empty text. They share one result: no model, and nothing in the
  // log.
  for (const char* broken : {"{not json", "[1, 2]", R"({"name": 5})", R"({"levels": [{"link": true}]})", ""}) {
    SCOPED_TRACE(broken);
    sdk->SendConversionModelUpdate(std::string(broken));
    // Cleared after the update is sent, so that only messages caused by the reading itself are
    // counted.
    problems.clear();
    EXPECT_EQ(android.GetConversionModel(), std::nullopt);
    EXPECT_TRUE(problems.empty()) << "no error";
  }
}

TEST_F(OvikAdsAndroidTest, TheOtherBackEndsForwardNothingAndAnswerTheDefaults) {
  // The Android back end is started first, so that a working bridge exists. Silence from the other
  // two then means that they do not use it.
  Start();
  OvikAdsIOS ios;
  OvikAdsDummy dummy;
  // Called through the interface, the way code that does not know the platform would do it.
  for (InterfaceNativeBridge* backEnd : std::vector<InterfaceNativeBridge*>{&ios, &dummy}) {
    backEnd->InitNativeBridge("Kestrova");
    backEnd->Init();
    backEnd->AddFilter("f");
    backEnd->LoadRewardedVideo();
    backEnd->ShowPanel(true, AdOffset{1, 2});
    EXPECT_TRUE(backEnd->GetFilters().empty());
    EXPECT_EQ(backEnd->GetTargetAdCampaign(), "");
    EXPECT_EQ(backEnd->GetConversionModel(), std::nullopt);
  }
  EXPECT_TRUE(sdk->Calls().empty());
  // The iOS back end rejects both capping operations with an exception instead of a default, so
  // they are kept out of the shared loop above. Code that works with several back ends must expect
  // this.
  EXPECT_THROW(ios.SetIsCappingEnabled(true), std::logic_error);
  EXPECT_THROW(ios.GetIsCappingEnabled(), std::logic_error);
}

TEST_F(OvikAdsAndroidTest, TheIosBackEndKeepsTheFacadesCallbacksPerReceiver) {
  // The facade reads this static pointer, so it has to be replaced before InitNativeBridge hands
  // over the callbacks.
  OvikAds::ovikAds = std::make_shared<OvikAdsIOS>();
  OvikAds* facade = Facade();
  facade->InitNativeBridge();
  std::vector<std::string> heard;
  OvikAds::OnPanelShow +=
      [&](const Kestrova::OvikAdsPackage::OvikAdsEvent& e) { heard.push_back(std::any_cast<std::string>(e.data)); };
  OvikAds::OnLoggedNativeMessage += [&](const Kestrova::OvikAdsPackage::OvikAdsEvent& e) {
    heard.push_back("log " + std::any_cast<std::string>(e.data));
  };
  // Both are called further down, so the test ends here if the facade did not set them.
  ASSERT_TRUE(OvikAdsIOS::OnPanelShowCallback);
  ASSERT_TRUE(OvikAdsIOS::OnMessageLoggedCallback);
  EXPECT_FALSE(OvikAdsIOS::OnProductionAppIdRequest) << "the facade hands no production-app-id callback";
  OvikAdsIOS::OnPanelShowCallback("shown");
  // The callback is set although the event has no listener. Raising it must be harmless and must
  // leave no entry in the list.
  OvikAdsIOS::OnPanelLoadedCallback("loaded, but nobody listens");
  OvikAdsIOS::OnMessageLoggedCallback("native line");
  EXPECT_EQ(heard, (Ops{"shown", "log native line"}));

  engine::Remove(&facade->object());
  // Lets the removal take effect; the check that follows is about a facade that is really gone.
  Frames(1);
  // The callback is static and outlives the facade, so native code can still call it. It must then
  // do nothing: the listener is still attached, but the list stays at two entries.
  OvikAdsIOS::OnPanelShowCallback("after the facade is gone");
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
