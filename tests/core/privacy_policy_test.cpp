/*
 * Follows the privacy policy from choosing its address to closing the browser that shows it.
 * PrivacyPolicyController::Show opens a page through the in-app browser library, whose loading and
 * closing reports then change the display options, switch to the shipped offline page or end the
 * showing. The tests script the library, call Show, let the reports arrive with Settle and read
 * the recorded calls. AppConfig and the controller's state are static, so the order of
 * configuring, scripting and showing matters. The last fixture reaches the same controller through
 * clicks on the popup.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "browser_fixture.h"
#include "core/app_config.h"
#include "core/privacy_policy_callbacks.h"
#include "core/privacy_policy_controller.h"
#include "core/privacy_policy_popup_controller.h"
#include "engine/game_settings.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/prefab.h"

namespace {

using Kestrova::AppConfig;
using Kestrova::PrivacyPolicyController;
using platform::InAppBrowserLibrary;

std::string SourceDir() {
  // Without the variable, paths are taken from the current folder.
  const char* source = std::getenv("GAME_SOURCE_DIR");
  return source ? source : ".";
}

// The game's own settings (the accounts' default pages) and no configuration applied.
class PrivacyPolicyTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    ASSERT_TRUE(engine->gameSettings().LoadFromFile(SourceDir() + "/game/settings/endpoints.json"));
  }
  void Configure(const std::string& link, bool navigation) {
    // Builds fresh settings, so nothing from an earlier call is left in them.
    AppConfig::settings.emplace();
    AppConfig::settings->privacy_policy_link = link;
    AppConfig::settings->allow_webview_navigation = navigation;
  }
  std::vector<std::string> OpenedUrls() {
    std::vector<std::string> urls;
    // The address is the first argument of openURL, and the calls are kept in order, so a test can
    // compare the whole sequence of pages.
    for (const auto& call : Library()->CallsTo("openURL")) urls.push_back(engine::NativeArg<std::string>(call.args, 0));
    return urls;
  }
  // On Android this form of address reads from the app's own assets and needs no network.
  static constexpr const char* kOfflineUrl = "file:///android_asset/PrivacyPolicy/PrivacyPolicyNoWifi.html";
};

TEST_F(PrivacyPolicyTest, TheAddressIsTheConfiguredLinkElseTheAccountsPage) {
  const auto& settings = engine->gameSettings();
  struct Case {
    bool configured;
    std::string link;
    int account;
    std::string expected;
  };
  // A configured link wins whatever the account. An empty link counts as none, and accounts
  // outside 0 to 3, such as 7 and -1, get the page of account 0.
  const std::vector<Case> cases = {
      {true, "https://policy.example/kids", 2, "https://policy.example/kids"},
      {true, "", 0, settings.GetString("privacy_policy_url_0")},
      {false, "", 1, settings.GetString("privacy_policy_url_1")},
      {true, "", 2, settings.GetString("privacy_policy_url_2")},
      {true, "", 3, settings.GetString("privacy_policy_url_3")},
      {true, "", 7, settings.GetString("privacy_policy_url_0")},
      {false, "", -1, settings.GetString("privacy_policy_url_0")},
  };
  for (const auto& c : cases) {
    // Cleared first, so that a case without configuration does not inherit the link of the case
    // before it.
    AppConfig::settings.reset();
    if (c.configured) Configure(c.link, false);
    AppConfig::account = c.account;
    EXPECT_EQ(PrivacyPolicyController::GetPrivacyPolicyURL(), c.expected) << c.account << " " << c.link;
  }
  std::vector<std::string> pages;
  for (int account = 0; account < 4; ++account) pages.push_back(settings.GetString("privacy_policy_url_" + std::to_string(account)));
  // The table takes its expected values from the same settings and so cannot tell whether they are
  // real addresses. Searching backwards from position 0 can only match at the start.
  for (const auto& page : pages) EXPECT_EQ(page.rfind("https://", 0), 0u) << "every account has a page";
}

// Online: the page opens with default options, a second Show meanwhile does nothing, the loaded
// page switches navigation off (the configuration does not allow it), and later errors of that
// browser are no longer handled; closing ends the showing.
TEST_F(PrivacyPolicyTest, OnlineThePageOpensAndLosesNavigationOnceLoaded) {
  Configure("https://policy.example/p", false);
  PrivacyPolicyController::Show();
  PrivacyPolicyController::Show();
  EXPECT_TRUE(PrivacyPolicyController::state);
  EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://policy.example/p"});
  // Read before Settle, while no loading report has been handled, so these are the options the
  // page was opened with.
  EXPECT_EQ(Library()->CurrentOptions(), InAppBrowserLibrary::Options{});
  Settle();
  ASSERT_EQ(Library()->CallCount("setDisplayOptions"), 1u);
  // The first option is navigation: it follows the configuration, as the next test shows with
  // true.
  EXPECT_EQ(Library()->CurrentOptions(), (InAppBrowserLibrary::Options{false, false}));

  // A later offline error of the same browser (from the library's thread) changes nothing.
  auto delegate = Library()->Delegate();
  // Had this error still been handled, the browser would be closed and the offline page opened,
  // which the two counts below rule out.
  Library()->RunOnNativeThread([&] {
    delegate->Invoke(engine->nativeBridge(), "onBrowserFinishedLoadingWithError",
                     {std::string("https://policy.example/next"), std::string("net::ERR_INTERNET_DISCONNECTED")});
  });
  Settle();
  EXPECT_EQ(Library()->CallCount("closeBrowser"), 0u);
  EXPECT_EQ(OpenedUrls().size(), 1u);

  Library()->UserCloses();
  // The showing ends when the close report is handled, so state is read only after settling.
  Settle();
  EXPECT_FALSE(PrivacyPolicyController::state);
  PrivacyPolicyController::Show();
  EXPECT_EQ(OpenedUrls().size(), 2u) << "a new showing after the browser closed";
}

TEST_F(PrivacyPolicyTest, NavigationStaysOnWhenTheConfigurationAllowsIt) {
  Configure("https://policy.example/p", true);
  PrivacyPolicyController::Show();
  Settle();
  EXPECT_EQ(Library()->CurrentOptions(), (InAppBrowserLibrary::Options{true, false}));
}

// A connection error from the library's thread: the browser is closed and reopened on the shipped
// page; the close report of the first browser does not end the showing, closing the offline page does.
TEST_F(PrivacyPolicyTest, AConnectionErrorReopensOnTheOfflinePage) {
  Configure("https://policy.example/p", false);
  // Scripted before Show, because the load it should fail starts there.
  Library()->ScriptLoadError("https://policy.example/", "net::ERR_NAME_NOT_RESOLVED");
  PrivacyPolicyController::Show();
  Settle(2);
  EXPECT_EQ(Library()->CallCount("closeBrowser"), 1u);
  // The order matters: the configured page is tried first, and the shipped one follows once the
  // error is known.
  EXPECT_EQ(OpenedUrls(), (std::vector<std::string>{"https://policy.example/p", kOfflineUrl}));
  EXPECT_TRUE(Library()->IsOpen());
  EXPECT_NE(Library()->CurrentPage().content.find("No internet connection"), std::string::npos);
  // The offline page allows navigation although the configuration says no. These options come with
  // the opening itself, since setDisplayOptions is not called.
  EXPECT_EQ(Library()->CurrentOptions(), (InAppBrowserLibrary::Options{true, false}));
  EXPECT_EQ(Library()->CallCount("setDisplayOptions"), 0u) << "the offline page's own report changes nothing";
  EXPECT_TRUE(PrivacyPolicyController::state);

  Library()->UserCloses();
  Settle();
  EXPECT_FALSE(PrivacyPolicyController::state);
}

TEST_F(PrivacyPolicyTest, OfflineAtShowOpensTheShippedPageAtOnce) {
  // Set before Show, which then does not try the policy's own address at all: a single page is
  // opened and none is closed.
  engine->application().internetReachability = engine::NetworkReachability::NotReachable;
  PrivacyPolicyController::Show();
  EXPECT_EQ(OpenedUrls(), std::vector<std::string>{kOfflineUrl});
  EXPECT_EQ(Library()->CurrentOptions(), (InAppBrowserLibrary::Options{true, false}));
  Settle();
  EXPECT_TRUE(Library()->CurrentPage().loaded);
  EXPECT_EQ(Library()->CallCount("setDisplayOptions"), 0u);
}

TEST_F(PrivacyPolicyTest, OtherLoadingErrorsAreLeftToTheBrowser) {
  // Three near misses: another kind of error, a known one with a trailing blank, and one without
  // its "net::" prefix. None may count as a connection error, so the text has to match exactly.
  for (const std::string error : {"net::ERR_SSL_PROTOCOL_ERROR", "net::ERR_INTERNET_DISCONNECTED ", "ERR_NAME_NOT_RESOLVED"}) {
    // The state and the recorded calls carry over between passes, so both are cleared for the
    // counts to start at zero.
    PrivacyPolicyController::ResetForTests();
    Library()->ClearCalls();
    Library()->ScriptLoadError("https://policy.example/", error);
    Configure("https://policy.example/p", false);
    PrivacyPolicyController::Show();
    Settle();
    EXPECT_EQ(Library()->CallCount("closeBrowser"), 0u) << error;
    EXPECT_EQ(OpenedUrls().size(), 1u) << error;
    // Ends this showing before the next error is scripted.
    Library()->UserCloses();
    Settle();
  }
}

// The popup of the game's data: the background closes it, the panel swallows clicks, try-again
// shows the policy and closes the popup, close just closes it.
class PrivacyPolicyPopupTest : public PrivacyPolicyTest {
 protected:
  engine::Handle<engine::Object> OpenPopup() {
    const std::string file = SourceDir() + "/game/resources/Popups/PrivacyPolicyPopup.prefab.json";
    std::ifstream in(file);
    // Parsed straight from the game's file, so the part names clicked below are checked against
    // the real data.
    engine::Prefab prefab("PrivacyPolicyPopup", file, nlohmann::json::parse(in));
    auto popup = engine::Instantiate(prefab);
    Frames(1);
    return popup;
  }
  void Click(engine::Handle<engine::Object>& popup, const std::string& part) {
    // The part must be a child of the popup, as it is used before any check; a part without the
    // callback component fails the test.
    auto* relay = popup->FindChild(part)->GetComponent<Kestrova::PrivacyPolicyCallbacks>();
    ASSERT_NE(relay, nullptr) << part;
    engine::PointerEventData event;
    relay->OnPointerClick(event);
    // After this frame the handle of a closed popup tests false. It is passed by reference, so the
    // caller's own handle can be checked.
    Frames(1);
  }
};

TEST_F(PrivacyPolicyPopupTest, ItsPartsCloseItOrShowThePolicy) {
  Configure("https://policy.example/p", false);
  auto popup = OpenPopup();
  Click(popup, "PrivacyPolicyPopupMain");
  // The click on the panel must leave the popup open, and the next click needs it.
  ASSERT_TRUE(popup);
  Click(popup, "PrivacyPolicyPopupBtnTryAgain");
  EXPECT_FALSE(popup);
  EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://policy.example/p"});

  auto second = OpenPopup();
  Click(second, "PrivacyPolicyPopupBtnClose");
  EXPECT_FALSE(second);
  auto third = OpenPopup();
  Click(third, "PrivacyPolicyPopupBackground");
  EXPECT_FALSE(third);
  // Still the one page from try-again: neither the close button nor the background opened another.
  EXPECT_EQ(OpenedUrls().size(), 1u);
}

}  // namespace
