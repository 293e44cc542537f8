#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/account/authentication_data.h"
#include "club_road_server.h"
#include "shipped_game.h"

// The walks through the club, played as the walk test plays them, do what their comments say: the
// club scenes come and go in the order of the road each walk takes, and the club's server hears
// what that road asks of it. A walk whose taps miss their buttons takes another road.

namespace {

using Kestrova::Subscription::Account::AuthenticationData;

struct Case {
  const char* walk;
  std::vector<std::string> opened;    // after the intro and the map
  std::vector<std::string> closed;    // after the intro
  std::vector<std::string> requests;  // of the club's server, its pictures aside
};

// The catalogue's pictures come in whatever order their downloads finish.
std::vector<std::string> RoadRequests(const std::vector<std::string>& requests) {
  std::vector<std::string> road;
  for (const std::string& request : requests)
    if (!request.ends_with(".png") && !request.ends_with(".jpg")) road.push_back(request);
  return road;
}

TEST(ClubWalksGameTest, EachWalkTakesItsRoadThroughTheClub) {
  const std::string config = "GET /games_data.json";
  const std::vector<Case> cases = {
      // Settings and its popup, then the club screen's close.
      {"club_screen.txt", {"Subscription_Screen"}, {"Subscription_Screen"}, {config}},
      // A child's year fails the gate: the club screen under it goes at once, the gate after its fade.
      {"parental_gate.txt",
       {"Subscription_Screen", "Parental_Gate_Screen"},
       {"Subscription_Screen", "Parental_Gate_Screen"},
       {config}},
      // An adult's year passes the gate, Google signs in, the sign-in screen closes by itself; after the
      // sign-out the club screen is closed.
      {"signin.txt",
       {"Subscription_Screen", "Parental_Gate_Screen", "Signin_Screen"},
       {"Parental_Gate_Screen", "Signin_Screen", "Subscription_Screen"},
       {config, "POST /refreshGoogleToken", "POST /signInWithGoogle"}},
      // A card of the catalogue opens its game's detail screen over the club screen; its close and then
      // the club screen's close take both away.
      {"games_screen.txt",
       {"Subscription_Screen", "Subscription_Games_Screen"},
       {"Subscription_Games_Screen", "Subscription_Screen"},
       {config}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.walk);
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.Load((ShippedGame::SourceDir() / "game" / "settings" / "walks" / c.walk).string(), error))
        << error;
    ClubRoadServer server;
    ShippedGame game(server.gameFolder());
    ClubRoadServer::HoldWhileWaiting(game);
    game.PlayUntil(script, script.lastTime() + 5);

    std::vector<std::string> opened = {"Kestrova_Intro", "Map"}, closed = {"Kestrova_Intro"};
    opened.insert(opened.end(), c.opened.begin(), c.opened.end());
    closed.insert(closed.end(), c.closed.begin(), c.closed.end());
    EXPECT_EQ(game.opened, opened);
    EXPECT_EQ(game.closed, closed);
    EXPECT_EQ(RoadRequests(server.requests()), c.requests);
    EXPECT_FALSE(AuthenticationData::signed_in());
    EXPECT_TRUE(game.engine().quitRequested()) << "Back on the map quits";
    EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
  }
}

}  // namespace
