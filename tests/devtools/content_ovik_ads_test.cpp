/*
 * Follows the tab from the connector's start to its use. Init on the connector starts a routine
 * that looks for a console several times and adds the tab from a template; the tab then shows the
 * SDK's filters, target campaign and capping states and sends the tester's input back through the
 * facade. Answers from the SDK reach the tab some frames later, so the tests run frames before
 * reading its texts. The SDK records its calls, which is how the tests see that a button or toggle
 * got through.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_data.h"
#include "ads/ad_services.h"
#include "ads/ovik_ads_wrapper.h"
#include "ads/ovikads/content_ovik_ads.h"
#include "ads/ovikads/ovik_ads.h"
#include "console_tabs_fixture.h"
#include "core/app_config.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "platform/house_ad_sdk.h"

// The house-ad connector's console tab over the shipped console and tab template, the live facade on
// "Kestrova" and the stand-in house-ad SDK.

namespace {

using Kestrova::Ads::AdData;
using Kestrova::Ads::AdServices;
using Kestrova::Ads::OvikAdsWrapper;
using Kestrova::OvikAdsPackage::ContentOvikAds;
using Kestrova::OvikAdsPackage::OvikAds;
using platform::HouseAdSdk;

class ContentOvikAdsTest : public ConsoleTabsFixture {
 protected:
  // The tab template comes with the copied Prefabs, and the settings are created here because
  // tests set the capping flags on them before the connector starts.
  void SetUp() override {
    ConsoleTabsFixture::SetUp();
    CopyShipped("resources/Prefabs");
    sdk = engine->nativeBridge().FindClassAs<HouseAdSdk>(HouseAdSdk::kClassName);
    ASSERT_NE(sdk, nullptr);
    Kestrova::AppConfig::settings.emplace();
  }
  // The facade and the connector's Init (which starts the tab routine).
  void InitConnector() {
    engine::Object::Create("Kestrova")->AddComponent<OvikAds>();
    // Held in the fixture, so the connector lives on while its routine runs over the following
    // frames.
    connector = std::make_shared<OvikAdsWrapper>();
    connector->Init();
  }
  // The tabs named "Tab-OvikAds" on the console window.
  int TabCount() {
    int count = 0;
    for (const auto& tab : Window().custom_tabs) count += tab && tab->name() == "Tab-OvikAds" ? 1 : 0;
    return count;
  }
  // The console with the connector started, and the tab shown.
  // `before_tab` runs once the SDK has started, before the tab is made.
  ContentOvikAds& ShownTab(const std::function<void()>& before_tab = {}) {
    // Console first, then the connector, so that the routine finds a console at its first look.
    // The callback runs before any further frame, while the tab does not exist yet; what it sets
    // in the SDK must be read by the tab when it appears.
    Start();
    InitConnector();
    if (before_tab) before_tab();
    // The tab is given up to three frames to appear, and the loop stops as soon as it does.
    for (int i = 0; i < 3 && TabCount() == 0; ++i) GameFrame();
    engine::Object* tab = nullptr;
    for (const auto& t : Window().custom_tabs)
      if (t && t->name() == "Tab-OvikAds") tab = t.get();
    EXPECT_NE(tab, nullptr);
    Dc().Show();
    Window().ShowCustomTab(tab);
    Frames(3);  // the SDK's answers reach the tab
    return *tab->GetComponent<ContentOvikAds>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) GameFrame();
  }
  static void Click(ContentOvikAds& tab, const std::string& path) {
    engine::Object* button = tab.object().FindChild(path);
    ASSERT_NE(button, nullptr) << path;
    button->GetComponent<engine::Button>()->Press();
  }
  int Calls(const std::string& method) {
    int n = 0;
    for (const auto& call : sdk->Calls()) n += call.method == method ? 1 : 0;
    return n;
  }
  // Runs only the tab routine again, without a second Init and the SDK calls that go with it.
  static void StartRoutineOnFacade() { OvikAds::instance->StartRoutine(OvikAdsWrapper::AddDebugConsoleTab(5)); }
  // Either word in any logged line counts as a problem: a console that never appears or a template
  // that cannot be used must pass without a message.
  bool LoggedProblem() {
    for (const auto& line : logged)
      if (line.find("OvikAds") != std::string::npos || line.find("Resources") != std::string::npos) return true;
    return false;
  }

  std::shared_ptr<HouseAdSdk> sdk;
  std::shared_ptr<OvikAdsWrapper> connector;
};

TEST_F(ContentOvikAdsTest, TheTabJoinsAConsoleThatAppearsWithinTheFiveLooks) {
  struct Case {
    double console_at;
    double none_until;  // no tab before this
    int tabs;
  };
  for (const Case& c : {Case{2.5, 2.8, 1},   // found at the fourth look, about 3 s after Init
                        Case{0, 0, 1},       // there at the first look
                        Case{5.5, 8, 0}}) {  // gone after the fifth
    SCOPED_TRACE(c.console_at);
    // Each case needs a new engine, since a tab or routine left from the previous one would spoil
    // the count; the SDK pointer is therefore fetched again below.
    Restart();
    ResetConsole();
    Kestrova::SavedData::Init();
    UseKey();
    sdk = engine->nativeBridge().FindClassAs<HouseAdSdk>(HouseAdSdk::kClassName);
    if (c.console_at == 0) Start();
    InitConnector();
    if (c.console_at > 0) {
      Seconds(c.console_at);
      Start();
      // In the first case the console starts at 2.5 s and the wait of 0.3 s ends at 2.8 s, before
      // the fourth look, so there is no tab yet. One more second passes the look at about 3 s and
      // the tab is there. In the last case the console comes at 5.5 s and nothing has happened by
      // 8 s or 9 s.
      Seconds(c.none_until - c.console_at);
      EXPECT_EQ(TabCount(), 0);
    }
    Seconds(1);
    EXPECT_EQ(TabCount(), c.tabs);
    EXPECT_FALSE(LoggedProblem()) << ::testing::PrintToString(logged);
  }
}

TEST_F(ContentOvikAdsTest, OnlyATemplateBecomesTheTabAndASecondRunReplacesIt) {
  const auto file = game.path() / "game/resources" / (std::string(OvikAdsWrapper::kDebugTabTemplate) + ".prefab.json");
  Start();
  InitConnector();
  Frames(3);
  ASSERT_EQ(TabCount(), 1);
  Frames(1);
  StartRoutineOnFacade();
  Frames(3);
  EXPECT_EQ(TabCount(), 1) << "replaced, not doubled";

  struct Case {
    const char* other;  // what stands in the template's place: nothing, or a text file
  };
  // The second case builds on the first: the prefab is already gone, and removing it again just
  // returns false. A text file then stands under the same resource name, so the lookup can find
  // something that is not a template.
  for (const Case& c : {Case{nullptr}, Case{".json"}}) {
    SCOPED_TRACE(c.other ? c.other : "missing");
    // The tab from before is taken away, so a count of 0 means that the routine added none.
    Dc().RemoveTab(OvikAdsWrapper::kDebugTabName);
    std::filesystem::remove(file);
    if (c.other) game.Write("game/resources/" + std::string(OvikAdsWrapper::kDebugTabTemplate) + c.other, "{}");
    // Without this the template loaded earlier could still be served from the cache, although its
    // file is gone.
    engine->resources().ClearCache();
    StartRoutineOnFacade();
    Frames(3);
    EXPECT_EQ(TabCount(), 0);
    EXPECT_FALSE(LoggedProblem());
  }
}

TEST_F(ContentOvikAdsTest, TheTabReadsTheSdkAndChecksWhatTheTesterTypes) {
  // Set before the connector starts, because Init passes the capping states on to the SDK.
  // Creative capping is left alone, so its toggle is expected to be off.
  Kestrova::AppConfig::settings->ovik_ads_capping_campaign_capping_enabled = true;
  Kestrova::AppConfig::settings->ovik_ads_capping_game_capping_enabled = true;
  ContentOvikAds& tab = ShownTab([] {
    OvikAds::AddFilter("before");
    OvikAds::SetTargetAdCampaign("c1");
  });
  EXPECT_EQ(tab.ad_filters_list_text->text, "before\n");
  EXPECT_EQ(tab.target_campaign_text->text, "c1\n");
  EXPECT_TRUE(tab.campaign_capping_toggle->isOn());
  EXPECT_FALSE(tab.creative_capping_toggle->isOn());
  EXPECT_TRUE(tab.game_capping_toggle->isOn());
  EXPECT_EQ(Calls("setCampaignCappingState"), 2) << "Init's, then the toggle's event";

  struct Case {
    const char* field;  // "filter" or "campaign"
    const char* typed;
    const char* button;
    const char* message;
    bool green;
    std::vector<std::string> filters;
    std::string campaign;
  };
  // The cases are one continuous session, and each lists the whole state expected after its step:
  // the filters go from "before" to "before", "kids" and then to "kids", the campaign from "c1" to
  // "c7" to none. Input of spaces or a tab counts as empty and changes nothing. Clearing the
  // campaign ignores the typed "c9".
  for (const Case& c : {
           Case{"filter", "   ", "Filter/AddFilter", "Ad Filter cannot be empty.", false, {"before"}, "c1"},
           Case{"filter", "kids", "Filter/AddFilter", "Successfully added filter.", true, {"before", "kids"}, "c1"},
           Case{"filter", "before", "Filter/RemoveFilter", "Successfully removed filter.", true, {"kids"}, "c1"},
           Case{"filter", "", "Filter/RemoveFilter", "Ad Filter cannot be empty.", false, {"kids"}, "c1"},
           Case{"campaign", "\t", "Campaign/SetCampaign", "Ad Campaign cannot be empty.", false, {"kids"}, "c1"},
           Case{
               "campaign", "c7", "Campaign/SetCampaign", "Successfully set the target campaign.", true, {"kids"}, "c7"},
           Case{"campaign", "c9", "Campaign/ClearCampaign", "Cleared target ad campaign.", true, {"kids"}, ""},
       }) {
    SCOPED_TRACE(std::string(c.button) + " '" + c.typed + "'");
    (std::string(c.field) == "filter" ? tab.input_ad_filter : tab.input_target_campaign)->SetText(c.typed);
    Click(tab, c.button);
    EXPECT_EQ(tab.action_message->text, c.message);
    EXPECT_EQ(tab.action_message->color,
              c.green ? ContentOvikAds::successful_message_color : ContentOvikAds::error_message_color);
    // The message is there right after the click, but the lists are compared only after frames
    // have carried the SDK's answer back.
    Frames(3);
    EXPECT_EQ(sdk->Filters(), c.filters);
    EXPECT_EQ(sdk->TargetAdCampaign(), c.campaign);
    std::string list;
    for (const auto& f : c.filters) list += f + "\n";
    EXPECT_EQ(tab.ad_filters_list_text->text, list);
    // A cleared campaign still leaves the line break, so the expected text is then "\n" and not an
    // empty string.
    EXPECT_EQ(tab.target_campaign_text->text, c.campaign + "\n");
  }
}

TEST_F(ContentOvikAdsTest, TheButtonsAndTogglesReachTheFacade) {
  ContentOvikAds& tab = ShownTab();
  struct Case {
    const char* button;
    const char* method;
  };
  for (const Case& c : {Case{"ShowCached/CachedInterstitial", "showCachedInterstitial"},
                        Case{"ShowCached/CachedInterstitialVideo", "showCachedInterstitialVideo"},
                        Case{"ShowCached/CachedRewardedVideo", "showCachedRewardedVideo"},
                        Case{"ShowCached/CachedPlayable", "showCachedPlayable"}}) {
    SCOPED_TRACE(c.button);
    // Cleared for each button, so the single call counted below belongs to this press.
    sdk->ClearCalls();
    Click(tab, c.button);
    EXPECT_EQ(Calls(c.method), 1);
  }
  sdk->ClearCalls();
  // The toggle starts off, so switching it on is a real change and must send exactly one call.
  tab.creative_capping_toggle->SetIsOn(true);
  EXPECT_EQ(Calls("setCreativeCappingState"), 1);
}

TEST_F(ContentOvikAdsTest, TheShowButtonsAreGreenWhileAHouseUnitOfTheirTypeIsCached) {
  ContentOvikAds& tab = ShownTab();
  // Grey is neither of the colours the tab sets, so a button that it left alone can be recognised.
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  // The order here has to match the letters in Case::colours, which are compared by index.
  const auto buttons = [&tab] {
    return std::vector<engine::Image*>{
        tab.cached_interstitial_button_image.get(), tab.cached_interstitial_video_button_image.get(),
        tab.cached_rewarded_video_button_image.get(), tab.cached_playable_button_image.get()};
  };
  struct Unit {
    int network;
    const char* type;
    bool cached;
  };
  struct Case {
    const char* name;
    std::vector<Unit> units;
    // Interstitial, interstitial video, rewarded video, playable: Green, White or Untouched.
    std::string colours;
  };
  const int house = Kestrova::Ads::AdService::SERVICE_OVIKADS;
  // An "interstitial_video" unit colours both video buttons, as "UGGU" shows. In the first case it
  // comes after the cached "video" unit and is not cached itself, so both end up white. A "panel"
  // unit has no button and changes nothing, and the unit of network 7 is ignored although it is
  // cached.
  for (const Case& c : {
           Case{"a later unit overwrites", {{house, "video", true}, {house, "interstitial_video", false}}, "UWWU"},
           Case{"each to its button",
                {{house, "interstitial", true}, {house, "playable", true}, {house, "panel", true}},
                "GUUG"},
           Case{"only house units", {{7, "interstitial", true}, {house, "interstitial_video", true}}, "UGGU"},
       }) {
    SCOPED_TRACE(c.name);
    // Lowered for a frame before the units are swapped, so the tab does not paint the buttons
    // while the next case is being set up.
    AdServices::ad_services_initialized = false;
    Frames(1);
    AdServices::unique_ads.clear();
    for (const Unit& u : c.units) {
      AdServices::unique_ads.push_back(std::make_shared<AdData>(u.network, "k", "k", u.type, nullptr));
      AdServices::unique_ads.back()->is_ad_cached = u.cached;
    }
    // Painted while the flag is still down: the next frame must leave all four grey, and only
    // raising the flag lets the tab colour them.
    for (engine::Image* image : buttons()) image->color = grey;
    Frames(1);
    for (engine::Image* image : buttons()) EXPECT_EQ(image->color, grey) << "untouched before the orchestrator is up";
    AdServices::ad_services_initialized = true;
    Frames(1);
    const auto images = buttons();
    for (std::size_t i = 0; i < images.size(); ++i) {
      SCOPED_TRACE(i);
      const char want = c.colours[i];
      // G stands for green and W for white; any other letter, here U, expects the grey painted
      // above.
      EXPECT_EQ(images[i]->color, want == 'G' ? engine::Color::Green() : want == 'W' ? engine::Color::White() : grey);
    }
  }
}

}  // namespace
