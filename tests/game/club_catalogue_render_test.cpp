/*
 * Follows the club from its configuration download to pixels: a loopback server describes five
 * games and paints their pictures, the game downloads both, and the drawn frame is searched for
 * the pictures' colours. The order matters: the start-up download must end before the
 * configuration address is swapped, and the screen must be upright before the club is asked for.
 * The waiting loops mix game frames with real sleeps, because the server answers in real time. The
 * frame is saved before its colours are checked, so a failed colour check still leaves a picture
 * to look at.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "club/catalogue/subscription_game_data_manager.h"
#include "club/config/subscription_data_config.h"
#include "club/screens/subscription_loading_controller.h"
#include "core/app_config.h"
#include "engine/render/color_buffer.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_context.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "engine/ui/scroll_rect.h"
#include "shipped_game.h"
#include "support/loopback_http_server.h"

// On the shipped data: the club screen on a phone held upright with its games catalogue (three
// released games, two coming soon), its configuration and pictures served on loopback, drawn to
// build/test-artifacts/club_catalogue.png.

namespace {

using Kestrova::Subscription::SubscriptionLoadingController;
using Kestrova::Subscription::Catalogue::SubscriptionGameDataManager;
using Kestrova::Subscription::Config::SubscriptionDataConfig;

// Each picture is one flat colour, told by its name.
engine::Color32 ColourOf(const std::string& name) {
  // card0.png is blue, while main0.png and promo3.png both fall through to green. The two colours
  // lie 160 apart in the blue channel, far beyond the tolerance used when pixels are counted.
  if (name.find("card") != std::string::npos) return {30, 140, 220, 255};
  return {40, 170, 60, 255};
}

std::string Game(int i, bool comingSoon, const std::string& pictures) {
  const std::string n = std::to_string(i);
  // The picture names are joined straight onto the base address, so it has to end in a slash:
  // /pictures/ with i = 3 gives /pictures/card3.png. Only game 0 asks for the new notification.
  return R"({"card_title": "Game )" + n + R"(", "card_subtitle": "A game to play", "popup_title": "Game )" + n +
         R"(", "description": "About the game", "store_url": "https://store.kestrova.example/)" + n +
         R"(", "display_new_notification": )" + (i == 0 ? "true" : "false") + R"(, "coming_soon": )" +
         (comingSoon ? "true" : "false") +
         R"(, "card_color_light": "#FFF1D6", "card_color_dark": "#5A2E12", "popup_color": "#FFE4B5", "card_icon_url": ")" +
         pictures + "card" + n + R"(.png", "main_image_url": ")" + pictures + "main" + n +
         R"(.png", "promo_image_url": ")" + pictures + "promo" + n + R"(.png"})";
}

TEST(ClubCatalogueRenderTest, TheShippedClubScreenDrawsItsGridAndCarousel) {
  test_support::LoopbackHttpServer server;
  server.Routes().Get(R"(/pictures/(.+))", [](const httplib::Request& request, httplib::Response& response) {
    engine::ColorBuffer pixels(64, 36, ColourOf(request.matches[1]));
    const auto png = engine::PngCodec::Encode(pixels, false);
    response.set_content(std::string(png.begin(), png.end()), "image/png");
  });
  server.Start();
  std::string apps;
  // Games 0 to 2 are released, 3 and 4 are coming soon. The separator is left out before game 0,
  // which keeps the JSON array valid.
  for (int i = 0; i < 5; ++i) apps += (i ? ", " : "") + Game(i, i >= 3, server.Url("/pictures/"));
  const std::string doc =
      R"({"version": "9.0", "games": [{"bundle": "com.kestrova.app.pastryparlor.free", "active": true,
          "android": true, "rew": true, "interstitial": true, "promo_panel": true}], "settings": [{}], "app_list": [)" +
      apps + "]}";
  // This route comes late because its document holds picture addresses built from server.Url. The
  // handler keeps its own copy of the text.
  server.Routes().Get("/games_data.json", [doc](const httplib::Request&, httplib::Response& response) {
    response.set_content(doc, "application/json");
  });

  TouchScript none;
  ShippedGame game;
  auto& engine = game.engine();
  // The map, by when the start-up download of the club's configuration has failed on this closed
  // network.
  game.PlayUntil(none, 6.4);
  // Steps of zero seconds let the download's result arrive without moving the game on. The sleeps
  // add up to at least 10 s (2000 × 5 ms) before the loop gives up.
  for (int i = 0; i < 2000 && SubscriptionDataConfig::isCurrentlyLoading; ++i) {
    engine.Step(0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Kestrova::AppConfig::settings->subscription_data_url = server.Url("/games_data.json");
  // A phone held upright asks for the club, as the map's club door does.
  engine.screen().width = 1080;
  engine.screen().height = 2340;
  engine.screen().ResetSafeArea();
  auto* loading = SubscriptionLoadingController::GetController();
  ASSERT_NE(loading, nullptr);
  // This only starts the opening; the scene and the pictures arrive during the frames stepped
  // below.
  loading->TryToOpenSubscriptionScene(true, nullptr, nullptr, Kestrova::SubscriptionButtonPlacement::none, "");
  // Ready means all five entries exist and each has the picture it is waited on for: the promo
  // picture if coming soon, otherwise the card icon. An empty or partly filled catalogue is not
  // ready, and main pictures are not waited for.
  auto pictures = [] {
    const auto& data = SubscriptionGameDataManager::Data;
    if (data.size() != 5) return false;
    for (const auto& entry : data)
      if (!(entry->ComingSoon() ? entry->PromoImage() : entry->CardIcon())) return false;
    return true;
  };
  // Scene and pictures can finish in either order, so the loop waits for both and the two asserts
  // after it tell which one is missing.
  for (int i = 0; i < 10000 && !(engine.scenes().GetSceneByName("Subscription_Screen_Portrait") && pictures()); ++i) {
    engine.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(engine.scenes().GetSceneByName("Subscription_Screen_Portrait"), nullptr);
  ASSERT_TRUE(pictures());
  // Scrolled down to the catalogue, below the invitation to sign in.
  engine::ScrollRect* scroll = nullptr;
  // The type alone does not single out the catalogue's list, so the object's name decides.
  for (engine::ScrollRect* candidate : engine.FindComponentsOfType<engine::ScrollRect>())
    if (candidate->object().name() == "catalogue_scroll") scroll = candidate;
  ASSERT_NE(scroll, nullptr);
  scroll->SetVerticalNormalizedPosition(0);
  for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);

  // This refers to the context's own buffer. No frame is stepped from here on, so the saved
  // picture and the counts describe the same frame.
  const engine::ColorBuffer& screen = engine::RenderContext::Current().screen();
  // The link leads to the running test binary, so the folder lies beside it whatever the working
  // directory is.
  const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "test-artifacts";
  std::filesystem::create_directories(folder);
  const auto png = engine::PngCodec::Encode(screen, false);
  std::ofstream(folder / "club_catalogue.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

  // A pixel counts when each colour channel is less than 8 away; for the card blue that means red
  // 23 to 37, green 133 to 147 and blue 213 to 227. Alpha is ignored.
  auto count = [&](engine::Color32 colour) {
    int n = 0;
    for (const auto& pixel : screen.pixels)
      n += std::abs(pixel.r - colour.r) < 8 && std::abs(pixel.g - colour.g) < 8 && std::abs(pixel.b - colour.b) < 8;
    return n;
  };
  EXPECT_GT(count(ColourOf("card")), 2000) << "the card pictures of the grid";
  EXPECT_GT(count(ColourOf("promo")), 2000) << "the carousel's promo picture";
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
  server.Stop();
}

}  // namespace
