/*
 * Checks that club videos play from the game's own files and reach the drawn picture. The first
 * test follows one video from a tap, through its render texture, to a pixel of the screen, then
 * shows that same texture in the full-screen popup and closes it. The second opens the popup
 * directly with a video path, in both screen shapes. Both wait for the map first and step frames
 * wherever playback or closing needs time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "club/catalogue/fullscreen_video_popup.h"
#include "club/catalogue/video_actions_controller.h"
#include "club/ui/loading_indicator_controller.h"
#include "engine/render/render_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/video_player.h"
#include "shipped_game.h"

// On the shipped data: the club screen's promo video plays from the game's streaming assets without
// a network, its picture reaches the screen (saved to build/test-artifacts/club_video.png) and its
// full-screen button opens the shipped popup over it.

namespace {

// Plays the intro until the map is up, so no later scene load takes the club's screens away.
void UntilTheMap(ShippedGame& game) {
  auto& engine = game.engine();
  // The wait is bounded at 600 steps of 1/30 s, which is 20 s of game time.
  for (int i = 0; i < 600 && engine.scenes().activeScene().name() != "Map"; ++i) engine.Step(1.0f / 30.0f);
  // ASSERT_EQ leaves by a plain return, so this helper has to be void, and a failure ends the
  // helper rather than the test calling it.
  ASSERT_EQ(engine.scenes().activeScene().name(), "Map");
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 30.0f);
}

using Kestrova::Subscription::Catalogue::FullscreenVideoPopup;
using Kestrova::Subscription::Catalogue::VideoActionsController;

TEST(ClubVideoGameTest, ThePromoVideoPlaysHeadlessAndAFrameOfItIsOnTheScreen) {
  ShippedGame game;
  auto& engine = game.engine();
  UntilTheMap(game);
  // The size is set before the scene loads, so that its layout and the pixel read further down
  // belong to a 1280 × 720 screen.
  engine.screen().width = 1280;
  engine.screen().height = 720;
  engine.scenes().LoadScene("Subscription_Screen", engine::LoadSceneMode::Additive);
  for (int i = 0; i < 5; ++i) engine.Step(1.0f / 30.0f);
  VideoActionsController* video = engine.FindComponentOfType<VideoActionsController>();
  ASSERT_TRUE(video);
  engine::VideoPlayer& player = *video->videoPlayer;
  EXPECT_EQ(player.url, "Videos/club_intro.mp4");
  EXPECT_TRUE(player.audioMute) << "the club screen's video starts without sound";
  EXPECT_FALSE(player.isPlaying()) << "and only on a tap";

  video->OnClickableAreaClicked();
  // These steps make 1.5 s of game time. The check below asks only for a frame number above 20,
  // which leaves the player some time to get ready.
  for (int i = 0; i < 45; ++i) engine.Step(1.0f / 30.0f);
  ASSERT_TRUE(player.isPlaying());
  ASSERT_TRUE(video->videoRT);
  EXPECT_EQ(video->videoRT->width(), 640);
  EXPECT_EQ(video->videoRT->height(), 360);
  EXPECT_GT(player.frame(), 20);

  // A quarter in from the picture's left edge and from its top, clear of the buttons, the screen shows
  // the video's frame there (its texture is 640 × 360, row 0 at the bottom).
  const std::array<engine::Vector3, 4> corners = video->videoRawImage->rectTransform().GetWorldCorners();
  // Corner 0 is the bottom left and corner 2 the top right. For a picture from (100, 200) to (740,
  // 560), x is 100 + 640 × 0.25 = 260 and y is 200 + 360 × 0.75 = 470.
  const int x = static_cast<int>(corners[0].x + (corners[2].x - corners[0].x) * 0.25f);
  const int y = static_cast<int>(corners[0].y + (corners[2].y - corners[0].y) * 0.75f);
  const engine::ColorBuffer& screen = engine::RenderContext::Current().screen();
  ASSERT_TRUE(screen.Contains(x, y));
  // Pixels are stored row by row: on a screen 1280 wide, (260, 470) is at 470 × 1280 + 260 =
  // 601860. The Contains check before it keeps the index inside the buffer.
  const engine::Color32 shown = screen.pixels[static_cast<std::size_t>(y) * screen.width + x];
  // The same point in the texture: 640 × 0.25 = 160 and 360 × 0.75 = 270. Both buffers count rows
  // from the bottom, so nothing is flipped.
  const engine::Color32 frame = video->videoRT->texels().At(160, 270);
  // The tolerance of 12 leaves room for filtering and rounding when the texture is drawn to the
  // screen.
  EXPECT_NEAR(shown.r, frame.r, 12);
  EXPECT_NEAR(shown.g, frame.g, 12);
  EXPECT_NEAR(shown.b, frame.b, 12);

  const std::filesystem::path folder = ShippedGame::SourceDir() / "build" / "test-artifacts";
  std::filesystem::create_directories(folder);
  engine::Texture2D picture(screen.width, screen.height);
  picture.SetPixels32(screen.pixels);
  const std::vector<std::uint8_t> png = picture.EncodeToPNG();
  // The stream is a temporary, so the file is written out and closed when this statement ends. The
  // size check that follows relies on that.
  std::ofstream(folder / "club_video.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  EXPECT_GT(std::filesystem::file_size(folder / "club_video.png"), 1000u);

  video->ToggleFullscreen();
  FullscreenVideoPopup* popup = engine.FindComponentOfType<FullscreenVideoPopup>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->object().name(), "FullscreenVideoPopup(Clone)");
  // The popup has to borrow the club screen's texture, so the picture carries on from the player
  // already running.
  EXPECT_EQ(popup->videoRawImage->texture, video->videoRT);
  popup->OnClickClose();
  // Closing takes some frames. Afterwards the popup must be gone while the club screen's player
  // still runs, since the popup only borrowed its picture.
  for (int i = 0; i < 20; ++i) engine.Step(1.0f / 30.0f);
  EXPECT_FALSE(engine.FindComponentOfType<FullscreenVideoPopup>());
  EXPECT_TRUE(player.isPlaying());
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

TEST(ClubVideoGameTest, BothPopupTemplatesPlayACatalogueVideoFromTheStreamingAssets) {
  ShippedGame game;
  auto& engine = game.engine();
  UntilTheMap(game);
  for (const bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    engine.screen().width = portrait ? 720 : 1280;
    engine.screen().height = portrait ? 1280 : 720;
    // Opened with a path, the popup plays the video on its own player, with no club screen loaded.
    FullscreenVideoPopup* popup = FullscreenVideoPopup::Open("Videos/bakerybus.mp4").get();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->object().name(), portrait ? "FullscreenVideoPopupPortrait(Clone)" : "FullscreenVideoPopup(Clone)");
    for (int i = 0; i < 20; ++i) engine.Step(1.0f / 30.0f);
    ASSERT_TRUE(popup->videoPlayer->isPlaying());
    // Once the video plays, the picture must be showing and the loading indicator hidden.
    EXPECT_TRUE(popup->videoRawImage->object().activeSelf());
    EXPECT_FALSE(popup->loadingIndicatorController->object().activeSelf());
    // In a popup that is already full screen the toggle closes it. It must be gone before the next
    // pass, or the search there would find the landscape one.
    popup->ToggleFullscreen();
    for (int i = 0; i < 20; ++i) engine.Step(1.0f / 30.0f);
    EXPECT_FALSE(engine.FindComponentOfType<FullscreenVideoPopup>());
  }
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
