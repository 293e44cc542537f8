/*
 * Drives the club's configuration document through its sources, which are the shipped document,
 * the cached file and the download, and looks at what ends up applied. Create applies a local
 * document at once, while the request waits until the remote configuration has supplied its
 * address; DownloadEnds then waits for the outcome. Tests about the content alone hand a text
 * straight to InitData. Applied names the winning document by the label it was built with. Results
 * are kept in static members, so tests that start up repeatedly call RestartRun at the head of
 * each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "club/account/authentication.h"
#include "club/account/authentication_config.h"
#include "club/catalogue/subscription_game_data_manager.h"
#include "club_config_fixture.h"
#include "core/saved_data.h"
#include "engine/application.h"

namespace {

using Kestrova::AppConfig;
using Kestrova::SavedData;
using Kestrova::Ads::AdServices;
using Kestrova::Subscription::Account::AuthenticationConfig;
using Kestrova::Subscription::Catalogue::SubscriptionGameDataManager;

using SubscriptionDataConfigTest = ClubConfigTest;

TEST_F(SubscriptionDataConfigTest, AtCreationTheShippedDocumentIsAppliedAndTheDownloadWaitsForTheRemoteConfiguration) {
  int loads = 0;
  SubscriptionDataConfig::onLoad.Add([&loads] { ++loads; });
  Create();
  EXPECT_EQ(CountLogged("games_data.json file not found, loading from resources..."), 1);
  EXPECT_TRUE(SubscriptionDataConfig::isLoaded);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Applied(), "embedded");
  // Twenty steps give a request that does not wait time to show up in Targets.
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_TRUE(SubscriptionDataConfig::isCurrentlyLoading) << "waits for the remote configuration";
  EXPECT_TRUE(Targets().empty());
  EXPECT_FALSE(SubscriptionDataConfig::isLoadedFromServer);
}

TEST_F(SubscriptionDataConfigTest, TheQueryCarriesTheFiveValuesTheCountryEscapedAsAValue) {
  // The blank has to arrive as %20 in app_version.
  engine->application().version = "2.3 beta";
  Serve(200, ClubDoc("2.1", "served"));
  Create();
  std::string text = Document("app", "", R"(, "subscription_data_url": ")" + server.Url("/games_data.json") + "\"");
  // The 15 is the length of the text being replaced, from the quote before country to the quote
  // after DE. The new value holds &, = and /, which would break up the query if they were sent as
  // they are; they must arrive as %26, %3D and %2F.
  text.replace(text.find(R"("country": "DE")"), 15, R"("country": "A&B=/")");
  ASSERT_TRUE(AppConfig::InitData(text));
  ASSERT_TRUE(DownloadEnds());
  const std::string query =
      "country=A%26B%3D%2F&bundle_id=com.kestrova.app.test.free&app_version=2.3%20beta&platform=android"
      "&device_language=en";
  ASSERT_EQ(Targets().size(), 1u);
  EXPECT_EQ(Targets()[0], "/games_data.json?" + query);
  EXPECT_EQ(CountLogged("Subscription urlLink: " + server.Url("/games_data.json?") + query), 1);
}

TEST_F(SubscriptionDataConfigTest, TheGivenDocumentIsUsedOnlyWhenItsVersionIsNotLower) {
  struct Case {
    const char* given;     // "" : no version member
    const char* embedded;  // "" : no version member
    const char* applied;
  };
  // Equal versions go to the given document. A part that is absent ranks below a 0: given 2.0
  // loses to 2.0.0, while given 2.0.0 beats 2.0. With no version at all the given document loses
  // even to an embedded one that has none either, yet 0.1 is enough to beat a missing version.
  const std::vector<Case> cases = {
      {"2.1", "2.0.5", "given"},     {"1.9", "2.0.5", "embedded"}, {"", "2.0.5", "embedded"},
      {"2.0.5", "2.0.5", "given"},   {"2.0", "2.0.0", "embedded"}, {"2.0.0", "2.0", "given"},
      {"0.1", "", "given"},          {"", "", "embedded"},         {"2.x", "2.0", "embedded"},
      {"1.2.3.4", "1.2.3", "given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.given) + " against " + c.embedded);
    WriteClubEmbedded(ClubDoc(c.embedded, "embedded"));
    // The result is true even where the embedded document wins or the given version cannot be
    // parsed, so it does not tell which document was applied.
    EXPECT_TRUE(SubscriptionDataConfig::InitData(ClubDoc(c.given, "given")));
    EXPECT_EQ(Applied(), c.applied);
  }
  // This single message comes from 2.x. An absent version is an ordinary low value and logs
  // nothing.
  EXPECT_EQ(CountLogged("Error while parsing subscription data: "), 1) << "the version that is none";
  SubscriptionDataConfig::InitData("{not json");
  EXPECT_EQ(Applied(), "embedded");
  EXPECT_EQ(CountLogged("Error while parsing subscription data: "), 2);
}

TEST_F(SubscriptionDataConfigTest, ADownloadIsAppliedWhenItParsesAndCachedOnlyWhenItWins) {
  struct Case {
    const char* label;
    int status;
    std::string body;
    std::string contentType;
    bool fromServer;
    const char* applied;
    bool cached;  // the served body replaced the cache
  };
  // Parsing and winning are separate. The served 1.9 parses, so it counts as loaded from the
  // server, but it loses to the shipped document; that one is then applied in place of the cached
  // 3.0, and the cache file keeps its text. The last three rows fail before any comparison, so the
  // cached document is applied again. The 404 row shows that a readable body with a high version
  // does not help when the status is an error.
  const std::vector<Case> cases = {
      {"newer", 200, ClubDoc("3.1", "served"), "application/json", true, "served", true},
      {"older", 200, ClubDoc("1.9", "served"), "application/json", true, "embedded", false},
      {"an HTML page", 200, "<html><body>Service unavailable</body></html>", "text/html", false, "cached", false},
      {"broken", 200, R"({"version": "3.2", "games": [)", "application/json", false, "cached", false},
      {"not found", 404, ClubDoc("3.3", "served"), "application/json", false, "cached", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RestartRun();
    const std::string good = ClubDoc("3.0", "cached");
    WriteClubCache(good);
    Serve(c.status, c.body, c.contentType);
    // Requests and log lines add up over the cases, so each case compares with the counts taken
    // before its own start.
    const std::size_t asked = Targets().size();
    // Every silent sign-in begins by logging the account summary.
    const int signIns = CountLogged("Authentication.IsAllDataSet");
    const int failures = CountLogged("Subscription games data failed to load, loading from cache");
    Create();
    // The cache is applied before the remote configuration exists, so the club has data while the
    // download is still pending.
    EXPECT_EQ(Applied(), "cached");
    LoadAppConfig();
    ASSERT_TRUE(DownloadEnds());
    EXPECT_EQ(Targets().size(), asked + 1);
    EXPECT_EQ(SubscriptionDataConfig::isLoadedFromServer, c.fromServer);
    EXPECT_EQ(Applied(), c.applied);
    EXPECT_EQ(CountLogged("Authentication.IsAllDataSet"), signIns + (c.fromServer ? 1 : 0)) << "the silent sign-in";
    EXPECT_EQ(pulse->lines.size(), c.fromServer ? 1u : 0u);
    if (c.fromServer) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test; the query values that follow are left open.
      EXPECT_EQ(pulse->lines[0].rfind("TrackOvikclubConfigLoaded " + server.Url("/games_data.json?"), 0), 0u);
    }
    EXPECT_EQ(CountLogged("Subscription games data failed to load, loading from cache") - failures,
              c.fromServer ? 0 : 1);
    const std::string expected = c.cached ? c.body : good;
    // The file may be replaced some frames after the download has ended, so its text is awaited
    // here.
    EXPECT_TRUE(StepUntil([&] { return ClubCache() == expected; }, 200)) << ClubCache();
    // The next case expects exactly one line or none, not a difference from a baseline.
    pulse->lines.clear();
  }
}

TEST_F(SubscriptionDataConfigTest, OfflineWithoutACacheTheShippedDocumentIsAppliedAgain) {
  int loads = 0;
  SubscriptionDataConfig::onLoad.Add([&loads] { ++loads; });
  Create();
  // Nothing listens on a closed port, so the connection is refused locally and the test needs no
  // outside network.
  LoadAppConfig(
      "", "http://127.0.0.1:" + std::to_string(test_support::LoopbackHttpServer::ClosedPort()) + "/games_data.json");
  ASSERT_TRUE(DownloadEnds());
  EXPECT_FALSE(SubscriptionDataConfig::isLoadedFromServer);
  // The first load is the one at creation, the second the fallback after the failed download. With
  // no cache file both end at the shipped document, hence the two "not found" messages below.
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(Applied(), "embedded");
  EXPECT_EQ(CountLogged("games_data.json file not found, loading from resources..."), 2);
  EXPECT_FALSE(HasClubCache());
}

TEST_F(SubscriptionDataConfigTest, ReloadTwiceInAFrameStartsOneDownload) {
  Serve(200, ClubDoc("3.0", "served"));
  Create();
  LoadAppConfig();
  ASSERT_TRUE(DownloadEnds());
  ASSERT_EQ(Targets().size(), 1u);
  SubscriptionDataConfig::ReloadServerConfig();
  SubscriptionDataConfig::ReloadServerConfig();
  EXPECT_TRUE(SubscriptionDataConfig::isCurrentlyLoading);
  ASSERT_TRUE(DownloadEnds());
  // A second download started by the second call would get these frames to reach the server. The
  // expected 2 is one request from the start and one for both reloads together.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(Targets().size(), 2u);
}

TEST_F(SubscriptionDataConfigTest, EndpointsAreTakenOnlyWhenGivenAndSafe) {
  // Begins from the defaults, so that the four addresses expected to stay have known values.
  AuthenticationConfig::LoadDefaults();
  SubscriptionDataConfig::InitData(ClubDoc("3.0", "given", R"(, "firebase_endpoints": [{
      "sign_in_with_google": "https://new.test.example/signInWithGoogle",
      "silent_sign_in": "",
      "delete_google_user": "http://elsewhere.example/deleteGoogleUser",
      "sign_in_with_apple": "ftp://new.test.example/signInWithApple",
      "add_feedback_email": "http://127.0.0.1:9/addFeedbackEmail"}])"));
  struct Case {
    const std::string& field;
    const char* value;
  };
  // An address is taken when it is https, or plain http to the loopback host. Plain http to
  // another host and ftp are refused with a message, and an empty value keeps the old address. The
  // last row has no member in the document and keeps its default too.
  const std::vector<Case> cases = {
      {AuthenticationConfig::google_api_sign_in_url, "https://new.test.example/signInWithGoogle"},
      {AuthenticationConfig::db_connector_silent_sign_in, "https://club.test.example/silentSignIn"},
      {AuthenticationConfig::google_delete_account_url, "https://club.test.example/deleteGoogleUser"},
      {AuthenticationConfig::apple_sign_in_url, "https://club.test.example/signInWithApple"},
      {AuthenticationConfig::db_connector_add_feedback_email, "http://127.0.0.1:9/addFeedbackEmail"},
      {AuthenticationConfig::amazon_sign_in_url, "https://club-dev.test.example/signInWithAmazon"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.field, c.value);
  EXPECT_EQ(CountLogged("UpdateFirebaseEndPoints: delete_google_user is no https address"), 1);
  EXPECT_EQ(CountLogged("UpdateFirebaseEndPoints: sign_in_with_apple is no https address"), 1);
  // A document without endpoints leaves them all.
  SubscriptionDataConfig::InitData(ClubDoc("3.0", "given"));
  EXPECT_EQ(AuthenticationConfig::google_api_sign_in_url, "https://new.test.example/signInWithGoogle");
}

TEST_F(SubscriptionDataConfigTest, ThisGamesAdSwitchesReachTheRemoteConfigurationWhenItsEntryIsActive) {
  struct Case {
    const char* label;
    bool active;
    bool rew, interstitial, promo;
    bool override_;  // "subscription_override" = 1, no stored switches
    int adState;
    bool appRewarded, appInterstitial, promoPanel;
  };
  // With rewarded and interstitial ads both off, the ad services as a whole are disabled; one of
  // them being on keeps the services enabled. An inactive entry changes none of the switches.
  // Under the override the entry's values are ignored, and debug switches that were never stored
  // count as on, though the subscription itself is then not enabled on the platform.
  const std::vector<Case> cases = {
      {"all on", true, true, true, true, false, AdServices::STATE_ENABLED, true, true, true},
      {"rewarded only", true, true, false, false, false, AdServices::STATE_ENABLED, true, false, false},
      {"all off", true, false, false, false, false, AdServices::STATE_DISABLED, false, false, false},
      {"all off, inactive", false, false, false, false, false, AdServices::STATE_ENABLED, true, true, true},
      {"debug switches, none stored", true, false, false, false, true, AdServices::STATE_ENABLED, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RestartRun();
    SavedData::SetInt(SubscriptionDataConfig::KEY_OVERRIDE, c.override_ ? 1 : 0);
    // Everything starts switched on, here and in the next lines, so a value found off afterwards
    // was turned off by the document. This must come before Create, which writes into these
    // settings.
    LoadAppConfig(R"(, "interstitial_ads_enabled": true)");
    AdServices::SetState(AdServices::STATE_ENABLED);
    const auto flag = [](bool v) { return v ? "true" : "false"; };
    // Another game's entry comes first, so the right one has to be found by its bundle and not by
    // its position.
    WriteClubEmbedded(std::string(R"({"version": "1.0", "games": [{"bundle": "another.game", "active": true,
        "android": true}, {"bundle": ")") +
                      kBundleId + R"(", "active": )" + flag(c.active) + R"(, "android": true, "rew": )" + flag(c.rew) +
                      R"(, "interstitial": )" + flag(c.interstitial) + R"(, "promo_panel": )" + flag(c.promo) + "}]}");
    SubscriptionDataConfig::showPromoPanel = true;
    Create();
    EXPECT_EQ(AdServices::state(), c.adState);
    EXPECT_EQ(AppConfig::settings->rewarded_ads_enabled, c.appRewarded);
    EXPECT_EQ(AppConfig::settings->interstitial_ads_enabled, c.appInterstitial);
    EXPECT_EQ(SubscriptionDataConfig::showPromoPanel, c.promoPanel);
    EXPECT_EQ(SubscriptionDataConfig::subscriptionEnabledOnPlatform, c.active && !c.override_);
  }
}

TEST_F(SubscriptionDataConfigTest, TheCatalogueAndTheQuotasKeepTheirLastStateWhenADocumentLacksThem) {
  // The null between the two games is skipped, which leaves 2 entries out of 3. The quotas carry
  // escaped quotes because they are JSON text stored inside a string of the document.
  SubscriptionDataConfig::InitData(ClubDoc("3.0", "given", R"(, "app_list": [{"card_title": "Bakery Bus",
      "coming_soon": true}, null, {"card_title": "Pony Salon"}])",
                                           R"({\"trackedEvents\": [{\"ev\": \"opened_subscription_panel\"}]})"));
  const auto& list = SubscriptionGameDataManager::Data;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->CardTitle(), "Bakery Bus");
  EXPECT_TRUE(list[0]->ComingSoon());
  EXPECT_EQ(list[1]->CardTitle(), "Pony Salon");
  ASSERT_TRUE(SubscriptionDataConfig::eventsConfig);
  EXPECT_EQ(SubscriptionDataConfig::eventsConfig->trackedEvents.size(), 1u);

  // A broken quotas text is logged and dropped by itself; the previous quotas object stays in
  // place with its one event.
  SubscriptionDataConfig::InitData(ClubDoc("3.0", "given", "", "not json"));
  EXPECT_EQ(SubscriptionGameDataManager::Data.size(), 2u);
  ASSERT_TRUE(SubscriptionDataConfig::eventsConfig);
  EXPECT_EQ(SubscriptionDataConfig::eventsConfig->trackedEvents.size(), 1u);
  EXPECT_EQ(CountLogged("Error while getting events config: "), 1);

  // An empty list keeps the catalogue too; one with games replaces it.
  SubscriptionDataConfig::InitData(ClubDoc("3.0", "given", R"(, "app_list": [])"));
  EXPECT_EQ(SubscriptionGameDataManager::Data.size(), 2u);
  SubscriptionDataConfig::InitData(ClubDoc("3.0", "given", R"(, "app_list": [{"card_title": "Zoo Vet"}])"));
  ASSERT_EQ(SubscriptionGameDataManager::Data.size(), 1u);
  EXPECT_EQ(SubscriptionGameDataManager::Data[0]->CardTitle(), "Zoo Vet");
}

}  // namespace
