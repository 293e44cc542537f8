#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/temp_folder.h"
#include "shipped_game.h"

namespace {

// The shipped game's scene road with its ads on the stand-ins: a scene change before the
// configuration's first_ad_delay (60 s) shows nothing; the same change once the delay is over shows
// an interstitial at "between_scenes", after which the next scene loads and the walk goes on to its end.
TEST(BetweenScenesAdTest, AnInterstitialShowsBetweenScenesOnceTheForcedDelayIsOver) {
  TempFolder folder;
  const auto path = folder.path() / "walk.txt";
  // The map's door -> Scene1; there Next at 62 s -> Scene2; Home -> map; Back quits.
  std::ofstream(path) << "4.0 512 380 down\n4.1 512 380 up\n62.0 924 70 down\n62.1 924 70 up\n"
                         "66.0 100 698 down\n66.1 100 698 up\n70.0 back\n";
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load(path.string(), error)) << error;
  ShippedGame game;
  std::mutex mutex;
  std::vector<std::string> shows;
  game.engine().log().AddListener([&](engine::LogType, const std::string& message, const std::string&) {
    std::lock_guard<std::mutex> lock(mutex);
    if (message.rfind("AdServices.ShowAd, service: ", 0) == 0) shows.push_back(message);
  });

  game.PlayUntil(script, 61.9);
  EXPECT_EQ(game.engine().scenes().activeScene().name(), "Scene1");
  EXPECT_EQ(Kestrova::Ads::AdServices::state(), Kestrova::Ads::AdServices::STATE_ENABLED);
  EXPECT_EQ(Kestrova::Ads::AdServices::total_shown, 0) << "the map's door came before the first ad delay";

  game.PlayUntil(script, script.lastTime() + 5);
  EXPECT_EQ(Kestrova::Ads::AdServices::interstitials_shown, 1);
  {
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].rfind("AdServices.ShowAd, service: 7,", 0), 0u) << shows[0];
  }
  EXPECT_EQ(game.met, (std::vector<std::string>{"Kestrova_Intro", "Map", "Scene1", "Scene2", "Map"}));
  EXPECT_TRUE(game.engine().quitRequested()) << "Back on the map quits";
  EXPECT_TRUE(script.finished());
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
