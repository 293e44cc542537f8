/*
 * Steps the popup through time, mostly 0.1 s a frame, and checks fade, picture, sound and pause at
 * the moments they change. Opened by address, the popup plays through a texture taken from the
 * temporary pool and has to give it back. Opened from an inline video, it borrows that video's
 * player and texture and has to leave both usable. Closing takes a fade-out, so the tests run some
 * frames before they expect the popup to be gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "club/ui/loading_indicator_controller.h"
#include "engine/render/render_context.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "video_fixture.h"

// The full-screen video popup in its two modes: a catalogue game's video from its address, and the
// club screen's inline video handed over with its player.

namespace {

using engine::RenderTexture;

class FullscreenVideoPopupTest : public VideoTest {
 protected:
  // Null when no popup exists, so the tests also use it to see that one has closed.
  Popup* OpenPopup() { return engine->FindComponentOfType<Popup>(); }
  static float Alpha(Popup& popup) { return popup.rootCanvasGroup->alpha; }
  // The texture must be the very one the player draws into. The null check matters: with neither
  // side set, the comparison alone would call an empty picture shown.
  static bool PictureShown(Popup& popup) {
    return popup.videoRawImage->object().activeSelf() && popup.videoRawImage->texture &&
           popup.videoRawImage->texture == popup.videoPlayer->targetTexture;
  }
};

TEST_F(FullscreenVideoPopupTest, AnAddressIsPlayedAfterTheFadeInAndTheEndClosesThePopupAndFreesItsTexture) {
  Popup* popup = Popup::Open(kTenSeconds).get();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->object().name(), "FullscreenVideoPopupPortrait(Clone)") << "the phone is held upright";
  EXPECT_FLOAT_EQ(Alpha(*popup), 0);
  EXPECT_TRUE(popup->loadingIndicatorController->object().activeSelf());
  EXPECT_FALSE(popup->videoRawImage->object().activeSelf());
  EXPECT_FALSE(popup->centerPlayButtonToggleSprite->object().activeSelf());
  EXPECT_FALSE(Player(*popup).audioMute);
  // Three steps make 0.3 s, and the two further down bring it to 0.5 s, by which time the fade is
  // complete and playback has begun.
  Frames(3, 0.1f);
  EXPECT_FALSE(Player(*popup).isPlaying()) << "prepared, waiting for the fade";
  EXPECT_FLOAT_EQ(popup->videoRawImageFitter->aspectRatio, 2) << "the size is known once prepared";
  EXPECT_EQ(popup->videoRawImageFitter->aspectMode, engine::AspectMode::FitInParent);
  Frames(2, 0.1f);
  EXPECT_FLOAT_EQ(Alpha(*popup), 1);
  EXPECT_TRUE(Player(*popup).isPlaying());
  EXPECT_TRUE(GamePaused()) << "the video plays with sound";
  // Playback has started, but the picture is checked one frame later, together with the swap from
  // loading indicator to play button.
  Frames(1, 0.1f);
  ASSERT_TRUE(PictureShown(*popup));
  const std::shared_ptr<RenderTexture> texture = Player(*popup).targetTexture;
  EXPECT_EQ(texture->name, "VideoRT");
  EXPECT_EQ(texture->format(), engine::RenderTextureFormat::RGB565);
  EXPECT_EQ(texture->width(), 64);
  EXPECT_FALSE(popup->loadingIndicatorController->object().activeSelf());
  EXPECT_TRUE(popup->centerPlayButtonToggleSprite->object().activeSelf());

  // Made the active render target on purpose, so that the check after closing proves the popup
  // clears it before the texture goes back to the pool.
  RenderTexture::SetActive(texture);
  int closed = 0;
  popup->OnClosed.Add([&] { ++closed; });
  // 105 steps of 0.1 s are 10.5 s. The popup pointer is not used after this, since the popup is
  // destroyed on the way.
  Frames(105, 0.1f);  // to the end, then the fade-out
  EXPECT_FALSE(OpenPopup());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(GamePaused());
  EXPECT_FALSE(RenderTexture::active());
  // One texture free and none in use: it was handed back, and handed back once.
  EXPECT_EQ(engine::RenderContext::Current().temporaryPool().freeCount(), 1u);
  EXPECT_EQ(engine::RenderContext::Current().temporaryPool().inUseCount(), 0u);
}

TEST_F(FullscreenVideoPopupTest, AVideoThatNeverStartsKeepsTheLoadingIndicatorAndAFiniteRatio) {
  Popup* popup = Popup::Open("Videos/none.mp4").get();
  ASSERT_TRUE(popup);
  // Taken before any size is known. The exact comparison below also rules out NaN, which is
  // unequal even to itself.
  const float ratio = popup->videoRawImageFitter->aspectRatio;
  Frames(10, 0.1f);
  EXPECT_TRUE(LoggedContaining("Videos/none.mp4"));
  EXPECT_EQ(popup->videoRawImageFitter->aspectRatio, ratio);
  EXPECT_TRUE(popup->loadingIndicatorController->object().activeSelf());
  EXPECT_FALSE(popup->videoRawImage->object().activeSelf());
  // Closing has to work although nothing was ever prepared or played.
  popup->OnClickClose();
  Frames(5, 0.1f);
  EXPECT_FALSE(OpenPopup());
}

TEST_F(FullscreenVideoPopupTest, FromTheInlineVideoAPlayingOneShowsAtOnceAndAPausedOneFadesInThenPlays) {
  for (const bool playing : {true, false}) {
    SCOPED_TRACE(playing ? "playing" : "paused");
    Inline* video = PlayingInline();
    if (!playing) video->TogglePlayVideo();
    Frames(1, 0.1f);
    video->ToggleFullscreen();
    Popup* popup = OpenPopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->existingVP);
    EXPECT_EQ(popup->videoPlayer.get(), video->videoPlayer.get());
    EXPECT_FALSE(Player(*popup).audioMute) << "the full screen has sound";
    // While the popup has the player, the inline view shows its thumbnail in place of the picture.
    EXPECT_FALSE(video->videoRawImage->enabled());
    EXPECT_TRUE(video->thumbnail->enabled());
    if (playing) {
      // No frame has run since the button was pressed, so full opacity here means the fade was
      // skipped.
      EXPECT_FLOAT_EQ(Alpha(*popup), 1);
      EXPECT_TRUE(PictureShown(*popup));
    } else {
      EXPECT_FLOAT_EQ(Alpha(*popup), 0);
      EXPECT_FALSE(PictureShown(*popup));
      Frames(3, 0.1f);
      EXPECT_FALSE(Player(*popup).isPlaying()) << "0.3 s: still fading in";
      Frames(2, 0.1f);
      EXPECT_TRUE(Player(*popup).isPlaying());
      EXPECT_FLOAT_EQ(Alpha(*popup), 1);
      EXPECT_TRUE(PictureShown(*popup)) << "a resumed video reports its start";
    }
    EXPECT_EQ(popup->videoRawImage->texture, video->videoRT);
    EXPECT_FALSE(popup->loadingIndicatorController->object().activeSelf());
    popup->OnClickClose();
    Frames(5, 0.1f);
    // Removed, then given a frame, so that the next round starts without this inline video.
    engine::Remove(&video->object());
    Frames(1, 0.1f);
  }
}

TEST_F(FullscreenVideoPopupTest, ItsFullScreenButtonStopsTheSharedVideoAndItsCloseButtonLeavesItPlaying) {
  for (const bool fullscreenButton : {true, false}) {
    SCOPED_TRACE(fullscreenButton ? "full-screen button" : "close button");
    Inline* video = PlayingInline();
    video->ToggleFullscreen();
    Popup* popup = OpenPopup();
    ASSERT_TRUE(popup);
    if (fullscreenButton)
      popup->ToggleFullscreen();
    else
      popup->OnClickClose();
    Frames(5, 0.1f);
    EXPECT_FALSE(OpenPopup());
    // The two buttons differ here: the full-screen button leaves the shared player stopped, the
    // close button leaves it playing.
    EXPECT_EQ(Player(*video).isPlaying(), !fullscreenButton);
    EXPECT_TRUE(video->videoRawImage->enabled()) << "the inline picture is back";
    EXPECT_FALSE(video->thumbnail->enabled());
    EXPECT_EQ(Player(*video).targetTexture, video->videoRT) << "the borrowed texture stays the inline video's";
    // The one texture in use is the inline video's; the popup took none of its own. In the second
    // round it also shows that the first round's texture was returned.
    EXPECT_EQ(engine::RenderContext::Current().temporaryPool().inUseCount(), 1u);
    engine::Remove(&video->object());
    Frames(1, 0.1f);
  }
}

TEST_F(FullscreenVideoPopupTest, FullScreenBeforeTheInlineVideoEverStartedDoesNothing) {
  Inline* video = NewInline();
  Frames(2, 0.1f);
  // Nothing has been played yet, so there is no picture to hand over and the press is ignored.
  video->ToggleFullscreen();
  EXPECT_FALSE(OpenPopup());
  EXPECT_TRUE(video->thumbnail->enabled());
}

}  // namespace
