/*
 * Checks the facade that lets game code reach the subscription club without depending on it. Calls
 * go to the listener set with SetListener, and until one is set each getter returns a fixed
 * default and actions do nothing. The first test covers that empty state; the second registers a
 * FakeClub and checks that arguments, callbacks and ids arrive there.
 */
#include "core/subscription_facade.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "support/fake_club.h"

using Kestrova::ISubscriptionPackageListener;
using Kestrova::SubscriptionButtonPlacement;
using Kestrova::SubscriptionFacade;

namespace {

using SubscriptionFacadeTest = EngineTest;

TEST_F(SubscriptionFacadeTest, WithoutAClubModuleEveryAnswerIsItsDefault) {
  // Muted is the default without a club, and the setter has nowhere to store false, so the second
  // read still gives true.
  EXPECT_TRUE(SubscriptionFacade::GetSubscriptionSoundsMuted());
  SubscriptionFacade::SetSubscriptionSoundsMuted(false);
  EXPECT_TRUE(SubscriptionFacade::GetSubscriptionSoundsMuted());
  EXPECT_FALSE(SubscriptionFacade::ConfigIsLoaded());
  EXPECT_FALSE(SubscriptionFacade::InterstitialAdsEnabled());
  EXPECT_FALSE(SubscriptionFacade::RewardedAdsEnabled());
  EXPECT_FALSE(SubscriptionFacade::PromoAdsEnabled());
  EXPECT_EQ(SubscriptionFacade::ConfigFileName(), std::nullopt);
  bool called = false;
  // An id of 0 stands for a callback that was not registered.
  EXPECT_EQ(SubscriptionFacade::AddOnSubscriptionConfigLoaded([&] { called = true; }), 0);
  SubscriptionFacade::TryToOpenParentGateScene([&] { called = true; });
  SubscriptionFacade::TryToOpenSubscriptionScene(true, [&] { called = true; }, SubscriptionButtonPlacement::intro, "");
  // A callback added before the club registers is lost.
  auto club = std::make_shared<FakeClub>();
  SubscriptionFacade::SetListener(club);
  EXPECT_TRUE(club->loaded.empty());
  EXPECT_FALSE(called);
}

TEST_F(SubscriptionFacadeTest, ForwardsToTheRegisteredClub) {
  auto club = std::make_shared<FakeClub>();
  SubscriptionFacade::SetListener(club);
  // The answer now comes from the club, whose own state starts unmuted, instead of the facade's
  // default.
  EXPECT_FALSE(SubscriptionFacade::GetSubscriptionSoundsMuted());
  SubscriptionFacade::SetSubscriptionSoundsMuted(true);
  EXPECT_TRUE(club->muted);
  EXPECT_TRUE(SubscriptionFacade::ConfigIsLoaded() && SubscriptionFacade::PromoAdsEnabled() &&
              SubscriptionFacade::RewardedAdsEnabled() && SubscriptionFacade::InterstitialAdsEnabled());
  EXPECT_EQ(SubscriptionFacade::ConfigFileName(), "games_data.json");

  int loadedCalls = 0;
  const auto id = SubscriptionFacade::AddOnSubscriptionConfigLoaded([&] { ++loadedCalls; });
  ASSERT_EQ(club->loaded.size(), 1u);
  // Runs the stored callback by hand, as the club would once its configuration has loaded.
  club->loaded.begin()->second();
  EXPECT_EQ(loadedCalls, 1);
  // The id returned by the add call is the handle for removal, so a caller has to keep it.
  SubscriptionFacade::RemoveOnSubscriptionConfigLoaded(id);
  EXPECT_TRUE(club->loaded.empty());

  int closed = 0;
  SubscriptionFacade::TryToOpenParentGateScene([&] { ++closed; });
  EXPECT_TRUE(club->gateOpened);
  SubscriptionFacade::TryToOpenSubscriptionScene(true, [&] { ++closed; }, SubscriptionButtonPlacement::special_content,
                                                 "shop");
  EXPECT_TRUE(club->openCheck);
  EXPECT_FALSE(club->openPopUp) << "the facade passes no pop-up callback";
  EXPECT_EQ(club->placement, SubscriptionButtonPlacement::special_content);
  EXPECT_EQ(club->subPlacement, "shop");
  // Both close callbacks have run with no frame in between, because the fake calls them during the
  // open calls.
  EXPECT_EQ(closed, 2);
}

}  // namespace
