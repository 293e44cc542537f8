/*
 * Opens the game detail screen as a scene, runs simulated frames and checks what it shows, which
 * pictures stay in memory and what its buttons open. The tests fill the shared list Manager::Data,
 * open the screen on one entry and call the button handlers directly. The shown game is static
 * state of the screen class, so a test can replace it without taking a step, and it can still be
 * read once the scene is gone. Pictures and scenes arrive some frames later, so checks on them
 * wait with Until, while fades and slides are given a fixed stretch of time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "club/catalogue/fullscreen_video_popup.h"
#include "club/catalogue/subscription_games_screen_manager.h"
#include "club/screens/subscription_screen_root.h"
#include "club/screens/warning_header_popup.h"
#include "engine/application.h"
#include "engine/native_bridge.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "platform/in_app_browser_library.h"

using Kestrova::Subscription::Catalogue::FullscreenVideoPopup;
using Kestrova::Subscription::Catalogue::SubscriptionGamesScreenManager;
using Kestrova::Subscription::UI::SubscriptionScreenRoot;
using Kestrova::Subscription::UI::WarningHeaderPopup;

// The detail screen (the test's own scene of it) over the catalogue's released games.
class SubscriptionGamesScreenManagerTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    SetScreen(1280, 720);
  }
  void TearDown() override {
    // Library() looks the library up through the engine, so the join is done while the fixture is
    // still up. The lookup can come back empty, hence the check.
    if (auto library = Library()) library->JoinThreads();
    CatalogueTest::TearDown();
  }

  // Opens the screen on `game` and runs until its first frame has passed.
  SubscriptionGamesScreenManager* Open(const Entry& game) {
    SubscriptionGamesScreenManager::OpenScreen(game);
    // OpenScreen returns before the scene is up. A filled heroImage is taken as the sign that the
    // component exists and its references are bound.
    Until([&] { return Screen() && Screen()->heroImage; });
    StepFrame();
    return Screen();
  }
  SubscriptionGamesScreenManager* Screen() { return engine->FindComponentOfType<SubscriptionGamesScreenManager>(); }
  // Every released game's three detail pictures put in memory.
  static void AllInMemory(const std::vector<Entry>& games) {
    // Entries are pointers, so the pictures of the shared games can be set even though the list is
    // const.
    for (const Entry& game : games) {
      game->SetMainImage(Picture());
      game->SetVideoThumbnailImage(Picture());
      game->SetSpecialImage(Picture());
    }
  }
  std::shared_ptr<platform::InAppBrowserLibrary> Library() {
    return engine->nativeBridge().FindClassAs<platform::InAppBrowserLibrary>(platform::InAppBrowserLibrary::kClassName);
  }
};

TEST_F(SubscriptionGamesScreenManagerTest, TheRingKeepsTheShownGameAndItsNeighboursAndDropsThoseTwoAway) {
  struct Case {
    int games;
    std::vector<int> dropped;  // with the first game shown
    int next, previous;        // positions after a step from the first game
  };
  // Positions are counted round the ring from game 0. With five games the next is 1, the previous
  // is 4, and two steps away lie 2 and 3. With four games both directions meet at 2, so just that
  // one is dropped. A position of -1 means the shown game must not change.
  const Case cases[] = {
      // With none the shown game is no released one: it stays, steps do nothing. With three the
      // games two steps away are the neighbours.
      {0, {}, -1, -1}, {1, {}, 0, 0}, {2, {}, 1, 1}, {3, {}, 1, 2}, {4, {2}, 1, 3}, {5, {2, 3}, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.games) + " games");
    const std::vector<Entry> games = Games(c.games);
    const Entry shown = c.games ? games[0] : Game("elsewhere");
    Manager::Data = games;
    // Filling every picture before the screen opens makes an empty one afterwards proof that the
    // screen dropped it, and not that it was still to be loaded.
    AllInMemory(games);
    SubscriptionGamesScreenManager* screen = Open(shown);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleText->text, shown->PopupTitle());
    for (int i = 0; i < c.games; ++i) {
      // The flag is compared with equality, so a game that should be kept fails the test if it
      // lost a picture, just as a game two away fails if it kept one.
      const bool dropped = std::count(c.dropped.begin(), c.dropped.end(), i) > 0;
      EXPECT_EQ(games[static_cast<std::size_t>(i)]->MainImage() == nullptr, dropped) << "game " << i;
      EXPECT_EQ(games[static_cast<std::size_t>(i)]->VideoThumbnailImage() == nullptr, dropped) << "game " << i;
      EXPECT_EQ(games[static_cast<std::size_t>(i)]->SpecialImage() == nullptr, dropped) << "game " << i;
    }
    for (const auto& [step, expected] :
         {std::pair{&SubscriptionGamesScreenManager::NextGameButtonClicked, c.next},
          std::pair{&SubscriptionGamesScreenManager::PreviousGameButtonClicked, c.previous}}) {
      // Puts the static shown game back to the first one, so that the previous step is measured
      // from there and not from where the next step ended.
      SubscriptionGamesScreenManager::SetCurrentGameData(shown);
      (screen->*step)();
      EXPECT_EQ(SubscriptionGamesScreenManager::CurrentGameData(),
                expected < 0 ? shown : games[static_cast<std::size_t>(expected)]);
      // Half a second outlasts the fade out and back in. The content must then be opaque and
      // clickable again, also where the step had nowhere to go.
      Run(0.5f);
      EXPECT_FLOAT_EQ(screen->gameContentCanvasGroup->alpha, 1);
      EXPECT_TRUE(screen->gameContentCanvasGroup->interactable);
    }
    if (c.games <= 3) {
      for (const Entry& game : games) EXPECT_NE(game->MainImage(), nullptr) << "a ring of three keeps every picture";
    }
    // The old screen has to be gone before the next case, because the wait in Open would otherwise
    // be met at once by this one.
    engine->scenes().UnloadSceneAsync("Subscription_Games_Screen");
    ASSERT_TRUE(Until([&] { return !Screen(); }));
  }
}

TEST_F(SubscriptionGamesScreenManagerTest, ShowingAGameLoadsItsNeighboursAndAStepFadesToTheNextGame) {
  // The third argument decides the special picture: b has one, e has only blanks. Opened on a, the
  // ring makes b the next neighbour and e the previous one, with c and d two steps away.
  const std::vector<Entry> games = {Game("a"), Game("b", false, "*"), Game("c"), Game("d"), Game("e", false, "   ")};
  Manager::Data = games;
  SubscriptionGamesScreenManager* screen = Open(games[0]);
  EXPECT_TRUE(screen->videoThumbnailImageGroup->activeSelf());
  EXPECT_FALSE(screen->specialContentImageGroup->activeSelf());
  EXPECT_FALSE(screen->specialContentTextGroup->activeSelf());
  EXPECT_EQ(screen->heroImage->color, engine::Color(0, 0, 0, 0)) << "transparent until the picture is there";
  ASSERT_TRUE(Until([&] { return screen->heroImage->texture && screen->videoThumbnailImage->texture; }));
  EXPECT_EQ(screen->heroImage->texture, games[0]->MainImage());
  EXPECT_EQ(screen->heroImage->color, engine::Color::White());
  ASSERT_TRUE(Until([&] {
    return games[1]->MainImage() && games[1]->SpecialImage() && games[4]->MainImage() &&
           games[4]->VideoThumbnailImage();
  })) << "both neighbours, the one with blanks for a special picture counting as without";
  // A special picture takes the place of the video thumbnail, so b's thumbnail is not requested,
  // while e, which counts as having no special picture, does load its own.
  EXPECT_EQ(Hits("b_thumb.png"), 0);
  EXPECT_EQ(Hits("c_main.png") + Hits("d_main.png"), 0) << "games two steps away are not loaded";
  EXPECT_EQ(screen->roundedBackground->tint(), games[0]->PopupColor());

  screen->NextGameButtonClicked();
  EXPECT_FALSE(screen->gameContentCanvasGroup->interactable);
  // The swap is pinned between two moments: 0.1 s after the click the old title still shows, at
  // 0.25 s the new content is in place. By 0.55 s the fade back in is over and the buttons work
  // again.
  Run(0.1f);
  EXPECT_EQ(screen->titleText->text, "a popup") << "the old game fades out first";
  Run(0.15f);
  EXPECT_EQ(screen->titleText->text, "b popup");
  EXPECT_TRUE(screen->specialContentImageGroup->activeSelf());
  EXPECT_TRUE(screen->specialContentTextGroup->activeSelf());
  EXPECT_FALSE(screen->videoThumbnailImageGroup->activeSelf());
  EXPECT_EQ(screen->specialContentDescriptionText->text, "b special description");
  EXPECT_EQ(screen->specialContentSubtitleText->color, games[1]->DarkCardColor());
  EXPECT_EQ(screen->heroImage->texture, games[1]->MainImage()) << "in memory already: shown at once";
  EXPECT_EQ(screen->specialContentImage->texture, games[1]->SpecialImage());
  Run(0.3f);
  EXPECT_TRUE(screen->gameContentCanvasGroup->interactable);
  ASSERT_TRUE(Until([&] { return games[2]->MainImage() != nullptr; })) << "the new next neighbour";
  // From position 1, two steps back wraps round to 4 (1 - 2 + 5), so e, a neighbour until the
  // step, loses its pictures.
  EXPECT_EQ(games[4]->MainImage(), nullptr) << "two steps behind now";
  EXPECT_EQ(games[4]->VideoThumbnailImage(), nullptr);
}

TEST_F(SubscriptionGamesScreenManagerTest, AnImageArrivingAfterTheStepToAnotherGameIsNotShown) {
  const std::vector<Entry> games = Games(3);
  Manager::Data = games;
  // Holding the answer back keeps the first game's request open while the screen moves on. The
  // wait below makes sure that it was really sent and that the second game's picture is in memory
  // before the step.
  Hold("game0_main.png");
  SubscriptionGamesScreenManager* screen = Open(games[0]);
  ASSERT_TRUE(Until([&] { return Hits("game0_main.png") == 1 && games[1]->MainImage(); }));
  screen->NextGameButtonClicked();
  Run(0.5f);
  ASSERT_EQ(screen->heroImage->texture, games[1]->MainImage());
  Release("game0_main.png");
  // The game itself still takes its picture, being a neighbour in a ring of three. Only the screen
  // must ignore it, and the extra frame gives a late handler the chance to show itself.
  ASSERT_TRUE(Until([&] { return games[0]->MainImage() != nullptr; }));
  StepFrame();
  EXPECT_EQ(screen->heroImage->texture, games[1]->MainImage()) << "the late picture of the first game";
  EXPECT_EQ(games[0]->OnMainImageLoaded.size(), 0u) << "the screen stopped listening when it arrived";
}

TEST_F(SubscriptionGamesScreenManagerTest, DownloadOpensOnlyStoreAddressesTheAndroidWayThroughTheInAppBrowser) {
  struct Case {
    engine::RuntimePlatform platform;
    std::string url;
    // Where the address must end up. Both false means that it is refused: nothing is opened and
    // the refusal is logged.
    bool inApp, system;
  };
  const Case cases[] = {
      {engine::RuntimePlatform::Android, "https://play.kestrova.example/app", true, false},
      {engine::RuntimePlatform::Android, "market://details?id=com.kestrova.app", true, false},
      {engine::RuntimePlatform::IPhonePlayer, "https://apps.kestrova.example/app", false, true},
      {engine::RuntimePlatform::IPhonePlayer, "market://details?id=com.kestrova.app", false, false},
      {engine::RuntimePlatform::Android, "http://play.kestrova.example/app", false, false},
      {engine::RuntimePlatform::Android, "javascript:alert(1)", false, false},
      {engine::RuntimePlatform::IPhonePlayer, "file:///etc/passwd", false, false},
  };
  SubscriptionGamesScreenManager* screen = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    engine->application().platform = c.platform;
    // The opened addresses, the recorded native calls and the log are all emptied, so that the
    // counts below belong to this case alone.
    engine->application().openedURLs.clear();
    if (auto library = Library()) library->ClearCalls();
    logged.clear();
    const Entry game = Game("game", false, "", "", c.url);
    Manager::Data = {game};
    // One screen serves all cases. The later ones only replace the static shown game, which the
    // download handler reads when it is clicked.
    if (!screen) screen = Open(game);
    SubscriptionGamesScreenManager::SetCurrentGameData(game);
    screen->DownloadButtonClicked();

    // Looked up again after the click, since the library may not have been there before it. A
    // missing library counts as no calls.
    const auto library = Library();
    const std::vector<platform::RecordedNativeCall> calls =
        library ? library->CallsTo("openURL") : std::vector<platform::RecordedNativeCall>{};
    // Stops the test on a wrong count, because the lines below read the first call.
    ASSERT_EQ(calls.size(), c.inApp ? 1u : 0u);
    if (c.inApp) {
      EXPECT_EQ(engine::NativeArg<std::string>(calls[0].args, 0), c.url);
      // The native call takes the address first and an options object second, whose fields are
      // read back to check how the browser is set up.
      auto options = engine::NativeArg<engine::NativeObjectRef>(calls[0].args, 1);
      ASSERT_TRUE(options);
      EXPECT_TRUE(engine::FromNativeValue<bool>(options->GetField("navigation_enabled")));
      EXPECT_FALSE(engine::FromNativeValue<bool>(options->GetField("input_html_tags_enabled")));
    }
    EXPECT_EQ(engine->application().openedURLs.size(), c.system ? 1u : 0u);
    // A log entry is expected exactly when neither way of opening was used, so an accepted address
    // must not log one.
    EXPECT_EQ(LoggedContaining("SubscriptionGamesScreenManager.DownloadButtonClicked"), !c.inApp && !c.system);
  }
}

TEST_F(SubscriptionGamesScreenManagerTest, TheVideoButtonWarnsWithoutAVideoAndTheSpecialButtonNeedsItsPicture) {
  game.Write("game/resources/SubscriptionLocalizationSettings.asset.json",
             R"({"class": "SubscriptionLocalizationSettings", "fields": {"default_translations":
                 {"failed_loading_video": "The video could not be loaded."}}})");
  // Drops what was loaded earlier, so that the asset just written is the one read.
  engine->resources().ClearCache();
  // The fourth argument is the video address. Blanks must count as having none, so the click shows
  // the warning banner instead of a popup.
  const Entry silent = Game("silent", false, "*", "  ");
  const Entry filmed = Game("filmed");
  Manager::Data = {silent, filmed};
  SubscriptionGamesScreenManager* screen = Open(silent);
  screen->VideoThumbnailButtonClicked();
  StepFrame();
  WarningHeaderPopup* banner = engine->FindComponentOfType<WarningHeaderPopup>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->text->text, "The video could not be loaded.");
  EXPECT_FALSE(engine->FindComponentOfType<FullscreenVideoPopup>());

  // The video popup's template: just what plays the address.
  for (const char* name : {"FullscreenVideoPopup", "FullscreenVideoPopupPortrait"})
    game.Write(std::string("game/resources/Popups/") + name + ".prefab.json",
               R"({"name": "Video", "components": [{"type": "FullscreenVideoPopup",
                   "videoPlayer": {"ref": "player", "type": "VideoPlayer"}}],
                  "children": [{"name": "player", "id": "player", "components": [{"type": "VideoPlayer"}]}]})");
  engine->resources().ClearCache();
  SubscriptionGamesScreenManager::SetCurrentGameData(filmed);
  screen->VideoThumbnailButtonClicked();
  // No frame is run after the click, so the popup must already exist and hold its address when the
  // handler returns.
  FullscreenVideoPopup* popup = engine->FindComponentOfType<FullscreenVideoPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->videoPlayer->url, filmed->VideoUrl());
}

TEST_F(SubscriptionGamesScreenManagerTest, CloseUnloadsTheDetailPicturesButKeepsCardAndPromoPictures) {
  const std::vector<Entry> games = Games(2);
  Manager::Data = games;
  // All five pictures of each game are set before opening, so that after closing an empty one was
  // unloaded and a present one was spared.
  AllInMemory(games);
  for (const Entry& game : games) {
    game->SetCardIcon(Picture());
    game->SetPromoImage(Picture());
  }
  engine->scenes().LoadSceneAsync("Subscription_Screen", engine::LoadSceneMode::Additive);
  ASSERT_TRUE(Until([] { return static_cast<bool>(SubscriptionScreenRoot::instance); }));
  engine::Object& club = SubscriptionScreenRoot::instance->object();
  SubscriptionGamesScreenManager* screen = Open(games[0]);
  EXPECT_TRUE(club.activeSelf()) << "the club screen shows while the panel slides in";
  // Long enough for the panel to finish sliding in, which is when the club screen below is
  // switched off.
  Run(0.4f);
  EXPECT_FALSE(club.activeSelf()) << "and is switched off under the screen";
  screen->Close();
  // Checked without running a frame: Close itself brings the club screen back and blocks input to
  // the closing panel, well before the scene is unloaded.
  EXPECT_TRUE(club.activeSelf());
  EXPECT_FALSE(screen->allAreaCanvasGroup->interactable);
  EXPECT_FALSE(screen->allAreaCanvasGroup->blocksRaycasts);
  ASSERT_TRUE(Until([&] { return !Loaded("Subscription_Games_Screen"); }));
  for (const Entry& game : games) {
    SCOPED_TRACE(game->CardTitle());
    EXPECT_EQ(game->MainImage(), nullptr);
    EXPECT_EQ(game->VideoThumbnailImage(), nullptr);
    EXPECT_EQ(game->SpecialImage(), nullptr);
    EXPECT_NE(game->CardIcon(), nullptr);
    EXPECT_NE(game->PromoImage(), nullptr);
    // The sizes cannot be negative, so a sum of zero means that each of the three events has no
    // listener left that could call into the unloaded screen.
    EXPECT_EQ(
        game->OnMainImageLoaded.size() + game->OnVideoThumbnailImageLoaded.size() + game->OnSpecialImageLoaded.size(),
        0u);
  }
  EXPECT_EQ(SubscriptionGamesScreenManager::CurrentGameData(), games[0]) << "the last shown game outlives the screen";
}
