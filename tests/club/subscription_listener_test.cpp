/*
 * Checks how the rest of the application sees the club: the facade's answers before and after a
 * configuration exists, the version row and the integration self-test. The facade's listener is
 * already in place when a test starts, and the configuration comes later through Create, a served
 * download or InitData.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/config/kestrova_subscription_package_versions.h"
#include "club/config/kestrova_subscription_test.h"
#include "club/config/subscription_listener.h"
#include "club/screens/subscription_utils.h"
#include "club_config_fixture.h"
#include "core/subscription_facade.h"
#include "support/versions_console.h"

namespace {

using Kestrova::SubscriptionFacade;
using Kestrova::Subscription::Config::KestrovaSubscriptionPackageVersions;
using Kestrova::Subscription::Config::KestrovaSubscriptionTest;
using Kestrova::Subscription::Config::SubscriptionListener;
using Result = Kestrova::IntegrationTest::Result;

// The application has loaded (its registrations ran); no club configuration exists yet.
using SubscriptionListenerTest = ClubConfigTest;

TEST_F(SubscriptionListenerTest, TheListenerIsThereBeforeAnyConfigurationAndAnswersFromItLater) {
  // The facade holds the listener by a more general type, so the cast proves that the club's own
  // one was installed.
  ASSERT_NE(std::dynamic_pointer_cast<SubscriptionListener>(SubscriptionFacade::subscriptionListener), nullptr);
  EXPECT_FALSE(SubscriptionFacade::ConfigIsLoaded());
  EXPECT_FALSE(SubscriptionFacade::RewardedAdsEnabled());
  // Without a configuration promo ads count as enabled, while rewarded and interstitial ads count
  // as disabled.
  EXPECT_TRUE(SubscriptionFacade::PromoAdsEnabled());
  EXPECT_FALSE(SubscriptionFacade::InterstitialAdsEnabled());
  EXPECT_EQ(SubscriptionFacade::ConfigFileName(), "games_data.json");
  EXPECT_FALSE(SubscriptionFacade::GetSubscriptionSoundsMuted());
  SubscriptionFacade::SetSubscriptionSoundsMuted(true);
  EXPECT_TRUE(Kestrova::Subscription::UI::SubscriptionUtils::SubscriptionSoundsMuted());

  // The early listener adds 1 and the later one 10, so the total tells who ran: 1 after Create,
  // then 1 + 1 + 10 = 12 after the download. It stays at 12 once both are removed.
  int loads = 0;
  const auto early = SubscriptionFacade::AddOnSubscriptionConfigLoaded([&loads] { ++loads; });
  Create();
  EXPECT_EQ(loads, 1) << "a listener added before the configuration runs at its first apply";
  EXPECT_TRUE(SubscriptionFacade::ConfigIsLoaded());
  const auto later = SubscriptionFacade::AddOnSubscriptionConfigLoaded([&loads] { loads += 10; });
  EXPECT_EQ(loads, 1) << "not at once";
  Serve(200, ClubDoc("2.1", "served"));
  LoadAppConfig();
  ASSERT_TRUE(DownloadEnds());
  EXPECT_EQ(loads, 12);
  EXPECT_TRUE(SubscriptionFacade::RewardedAdsEnabled());
  EXPECT_TRUE(SubscriptionFacade::InterstitialAdsEnabled());
  SubscriptionFacade::RemoveOnSubscriptionConfigLoaded(early);
  SubscriptionFacade::RemoveOnSubscriptionConfigLoaded(later);
  SubscriptionDataConfig::InitData(ClubDoc("2.2", "again"));
  EXPECT_EQ(loads, 12);
}

TEST_F(SubscriptionListenerTest, TheVersionRows) {
  VersionsConsole console;
  KestrovaSubscriptionPackageVersions().OnPackageVersionAdd();
  EXPECT_EQ(console.rows(), std::vector<std::string>{
                                "Kestrova Subscription: 2.0.21 January 02, 2024\nGoogle Play Services: 18.0.0 \n"});
  EXPECT_EQ(KestrovaSubscriptionPackageVersions::GetPackageVersion(), "2.0.21");
}

TEST_F(SubscriptionListenerTest, TheSelfTestNeedsTheThreeScenesTheSymbolAndAConfiguration) {
  struct Case {
    std::vector<std::string> scenes;
    Result result;
  };
  KestrovaSubscriptionTest test;
  // Extra scenes such as "Map" do no harm, but a missing sign-in scene fails the check, and so do
  // the portrait scenes on their own.
  for (const Case& c :
       {Case{{"Map", "Parental_Gate_Screen", "Signin_Screen", "Subscription_Screen"}, Result::Succeeded},
        Case{{"Parental_Gate_Screen", "Subscription_Screen"}, Result::Failed},
        Case{{"Parental_Gate_Screen_Portrait", "Signin_Screen_Portrait", "Subscription_Screen_Portrait"},
             Result::Failed}}) {
    SCOPED_TRACE(c.scenes.size());
    engine->scenes().SetBuildList(c.scenes);
    EXPECT_EQ(test.CheckIfPackagesWereAdded(), c.result);
  }
  EXPECT_EQ(test.name, "Subscription");
  EXPECT_EQ(test.CheckIfScriptingSymbolsWereAdded(), Result::Succeeded) << "this build defines GEN_SUBSCRIPTION";
  EXPECT_EQ(test.scripting_define_symbols, std::vector<std::string>{"GEN_SUBSCRIPTION"});
  // Every listed symbol must be defined, so adding one that this build lacks turns the result
  // round.
  test.needed_scripting_symbols.push_back("GEN_OTHER");
  EXPECT_EQ(test.CheckIfScriptingSymbolsWereAdded(), Result::Failed);
  // The same test object fails before Create and succeeds after it, so the configuration is looked
  // up at each call and not remembered.
  EXPECT_EQ(test.CheckIfConfigsWereLoaded(), Result::Failed);
  Create();
  EXPECT_EQ(test.CheckIfConfigsWereLoaded(), Result::Succeeded);
}

}  // namespace
