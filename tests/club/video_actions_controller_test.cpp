/*
 * Follows the inline video through taps, playback, replay, scene loads and removal, with frames of
 * a fixed 0.1 s so that times can be counted. Each test builds the video from the fixture's
 * template, acts through the controller's public methods or the player itself, and reads the
 * results from the scroll view, the player, the texture pool or the recorded analytics events.
 * Tests that loop over cases remove their video and step a frame before the next one, so that two
 * videos never stand side by side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "club/screens/warning_header_popup.h"
#include "engine/render/render_context.h"
#include "video_fixture.h"

// The club screen's inline video: scrolling to it, the watched-fraction analytics, its picture and
// render texture, its address and the pause on scene loads.

namespace {

using engine::Object;
using engine::RenderTexture;

class VideoActionsControllerTest : public VideoTest {
 protected:
  // The watched-fraction events sent so far.
  std::vector<std::string> Watched() const {
    std::vector<std::string> out;
    std::copy_if(tracked.begin(), tracked.end(), std::back_inserter(out),
                 [](const std::string& e) { return e.rfind("video_", 0) == 0; });
    return out;
  }
  // Needs a video whose scroll view and content are set, as the template does; neither pointer is
  // checked.
  engine::RectTransform& Content(Inline& video) { return *video.rootScrollRect->content; }
};

TEST_F(VideoActionsControllerTest, ATapScrollsTheVideoBlockToTheMiddleWithinTheContentsRange) {
  // The canvas is 2340 high; the block holding the video group is the content's child.
  struct Case {
    float blockY, contentHeight, target;
  };
  // The target is -(blockY + 2340 / 2), held between 0 and contentHeight - 2340. For a block at
  // -4900 that gives 3730, cut to 5000 - 2340 = 2660; for -100 it gives -1070, raised to 0. The
  // group's own offset of 100 inside the block does not count.
  const Case cases[] = {
      {kBlockY, kContentHeight, 630},  // -(-1800 + 1170)
      {-100, kContentHeight, 0},       // near the top: the content stays at its top
      {-4900, kContentHeight, 2660},   // near the bottom: no further than the content's end
      {-600, 1000, 0},                 // content shorter than the canvas does not scroll
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blockY);
    tracked.clear();
    Inline* video = NewInline();
    Frames(1, 0.1f);
    engine::RectTransform& content = Content(*video);
    content.SetSizeDelta(engine::Vector2(0, c.contentHeight));
    // The parent of the video group is the block, and it is the block's y that the scroll target
    // is worked out from.
    video->groupRootRT->object().parent()->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        engine::Vector2(0, c.blockY));
    EXPECT_FLOAT_EQ(video->GetScrollToElementYPos(), c.target);

    // A scroll still in motion must be stopped by the tap; otherwise its speed would carry the
    // content away from the target once the view is enabled again.
    video->rootScrollRect->SetVelocity(engine::Vector2(0, 900));
    video->OnClickableAreaClicked();
    EXPECT_FALSE(video->rootScrollRect->enabled()) << "the view holds still while it moves";
    EXPECT_EQ(video->rootScrollRect->velocity(), engine::Vector2(0, 0));
    Frames(4, 0.1f);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, c.target);
    EXPECT_TRUE(video->rootScrollRect->enabled());
    // The content already stands at its target here, yet the tap is tracked like the first.
    video->OnClickableAreaClicked();
    EXPECT_EQ(tracked, (std::vector<std::string>{"clicked_video", "clicked_video"})) << "every tap";
    engine::Remove(&video->object());
    Frames(1, 0.1f);
  }
}

TEST_F(VideoActionsControllerTest, EachWatchedEventGoesOutOnceAndAJumpSkipsTheLowerOnes) {
  Inline* video = PlayingInline();
  engine::VideoPlayer& player = Player(*video);
  // 2 s of 10 is a fraction of 0.2, still short of the first event at a quarter.
  player.SetTime(2);
  Frames(1, 0.1f);
  EXPECT_TRUE(Watched().empty());
  player.SetTime(8);  // from below a quarter to 0.8 in one frame
  Frames(1, 0.1f);
  EXPECT_EQ(Watched(), (std::vector<std::string>{"video_watched_75"}));
  // 30 frames are 3 s, more than the 2 s left after the jump to 8.
  Frames(30, 0.1f);  // to the end, where the video stops
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(Watched(), (std::vector<std::string>{"video_watched_75", "video_completed"}));

  // A replay passes the quarter and the half for the first time; nothing goes out twice.
  video->TogglePlayVideo();
  // 12 s cover the whole 10 s video again. The quarter and the half were jumped over before and
  // are still owed, while 75 and the end have already been sent.
  Frames(120, 0.1f);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(Watched(),
            (std::vector<std::string>{"video_watched_75", "video_completed", "video_watched_25", "video_watched_50"}));
}

TEST_F(VideoActionsControllerTest, AVideoWithoutALengthSendsNothingAndLeavesTheProgressAlone) {
  // A length of 0 would make the watched fraction 0 / 0, and a picture of 0 × 0 pixels gives no
  // texture to create.
  game.Write("game/streaming_assets/Videos/empty.mp4.json", R"({"length": 0, "width": 0, "height": 0})");
  Inline* video = NewInline();
  Player(*video).url = "Videos/empty.mp4";
  Frames(1, 0.1f);
  video->TogglePlayVideo();
  Frames(5, 0.1f);
  EXPECT_TRUE(Watched().empty());
  EXPECT_FALSE(video->videoRT);
  const float fill = video->progressBarView->fillImage->object().GetComponent<engine::RectTransform>()->rect().width;
  EXPECT_FLOAT_EQ(fill, 0);
}

TEST_F(VideoActionsControllerTest, ThePictureIsOneRgb565TextureMadeOnTheFirstStartAndReleasedOnRemoval) {
  Inline* video = NewInline();
  Frames(2, 0.1f);
  EXPECT_FALSE(video->videoRawImage->enabled());
  EXPECT_TRUE(video->thumbnail->enabled()) << "the thumbnail until the first picture";
  video->TogglePlayVideo();
  Frames(1, 0.1f);
  // Keeps a reference of its own, so the texture can be compared with later ones and outlives the
  // video.
  const std::shared_ptr<RenderTexture> texture = video->videoRT;
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->name, "VideoRT");
  EXPECT_EQ(texture->format(), engine::RenderTextureFormat::RGB565);
  EXPECT_EQ(texture->width(), 64);
  EXPECT_EQ(texture->height(), 32);
  EXPECT_EQ(Player(*video).targetTexture, texture);
  EXPECT_EQ(video->videoRawImage->texture, texture);
  EXPECT_TRUE(video->videoRawImage->enabled());
  EXPECT_FALSE(video->thumbnail->enabled());

  // Starts the video again in two ways, after a pause and after a full stop; neither may make a
  // second texture.
  video->TogglePlayVideo();
  video->TogglePlayVideo();
  Frames(2, 0.1f);
  Player(*video).Stop();
  video->TogglePlayVideo();
  Frames(2, 0.1f);
  EXPECT_EQ(video->videoRT, texture) << "made once, used for every later start";

  engine::RenderTexturePool& pool = engine::RenderContext::Current().temporaryPool();
  ASSERT_EQ(pool.inUseCount(), 1u);
  // Makes the texture the active one, so that removing the video has something to clear.
  RenderTexture::SetActive(texture);
  engine::Remove(&video->object());
  Frames(1, 0.1f);
  EXPECT_FALSE(RenderTexture::active()) << "the active render texture is cleared before the release";
  // The test still holds its shared pointer, so the texture goes back to the pool by an explicit
  // release and not because the last reference ended.
  EXPECT_EQ(pool.inUseCount(), 0u);
  EXPECT_EQ(pool.freeCount(), 1u);
}

TEST_F(VideoActionsControllerTest, TheAddressComesFromTheClubTextsAndWithoutAnyPlayWarns) {
  struct Case {
    const char* playerUrl;
    const char* clubText;  // nullptr: the club texts hold none
    const char* played;    // nullptr: the warning instead
  };
  // A club text that is not empty wins over the player's own address, and an empty one leaves that
  // address in place. The row that warns stands last: nothing in the loop closes the popup, so a
  // later row might still find it.
  const Case cases[] = {
      {kTenSeconds, "test:length=5", "test:length=5"},
      {kTenSeconds, "", kTenSeconds},
      {"", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerUrl);
    Kestrova::Subscription::Config::Translations texts;
    if (c.clubText) texts.subscription_video_url_v2 = c.clubText;
    Texts::Instance().SetUIBindings(texts);
    Inline* video = NewInline();
    Player(*video).url = c.playerUrl;
    // NewInline has already enabled the video with the template's address, so switching it off and
    // on repeats the lookup with this case's values.
    video->SetEnabled(false);  // the address is looked up on enable
    video->SetEnabled(true);
    Frames(1, 0.1f);
    video->TogglePlayVideo();
    Frames(1, 0.1f);
    auto* warning = engine->FindComponentOfType<Kestrova::Subscription::UI::WarningHeaderPopup>();
    if (c.played) {
      EXPECT_EQ(Player(*video).url, c.played);
      EXPECT_TRUE(Player(*video).isPlaying());
      EXPECT_FALSE(warning);
    } else {
      EXPECT_FALSE(Player(*video).isPlaying());
      ASSERT_TRUE(warning);
      // The message is the default translation that the fixture writes to the settings file.
      EXPECT_EQ(warning->text->text, "No video");
    }
    engine::Remove(&video->object());
    Frames(1, 0.1f);
  }
}

TEST_F(VideoActionsControllerTest, AnySceneLoadPausesTheVideoAndGivesTheGameItsAudioBack) {
  WriteScene("Detail", R"([{"name": "Detail"}])");
  Inline* video = PlayingInline();
  // The inline video starts muted and then leaves the game's audio alone, so it is given sound
  // first; otherwise there would be no pause to take back.
  video->ToggleMuteAudio();
  ASSERT_TRUE(GamePaused());
  // An additive load keeps the present scene, so the video object is still there to be checked.
  engine->scenes().LoadScene("Detail", engine::LoadSceneMode::Additive);
  Frames(2, 0.1f);
  EXPECT_FALSE(Player(*video).isPlaying());
  EXPECT_FALSE(GamePaused());
  EXPECT_TRUE(video->videoControlsBar->Shown());
}

}  // namespace
