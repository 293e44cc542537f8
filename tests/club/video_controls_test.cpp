/*
 * Checks the playback controls piece by piece and then together. The time text and the progress
 * bar are built by hand from the few objects they need, while the controls bar and the audio pause
 * run on the fixture's inline video. Several checks depend on what an earlier step left behind,
 * such as the last time written or the running hide timer, so the order of table rows and taps
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "club/catalogue/video_controls.h"
#include "engine/tween/tween_module.h"
#include "video_fixture.h"

// What both video players do alike: the time text, the progress bar, the controls bar and the
// game's audio pause (driven here through the inline player).

namespace {

using engine::Object;
using engine::VideoPlayer;
using Kestrova::Subscription::Catalogue::VideoControls;

class VideoControlsTest : public VideoTest {};

TEST_F(VideoControlsTest, TheTimeTextShowsMinutesAndSecondsAndIsRewrittenOnlyWhenEitherChanges) {
  auto* player = Object::Create("video")->AddComponent<VideoPlayer>();
  // 3900 s are 1:05:00, so the total reads 05:00 without its hour.
  player->url = "test:length=3900";  // 65 minutes
  player->Prepare();
  Frames(1);
  auto* text = Rect("time", 0, 0, 100, 20)->object().AddComponent<engine::Text>();
  VideoControls controls;
  // Of the controls' parts just the player and the text are set, which is enough for the time
  // text.
  controls.parts.player = player->HandleAs<VideoPlayer>();
  controls.parts.timeText = text->HandleAs<engine::Text>();
  struct Case {
    double at;
    bool checkIfPlaying;
    const char* shown;  // "" for not rewritten
  };
  // The rows build on one another, as the last time written is remembered. 61 * 60 + 5 = 3665 s is
  // 1:01:05, shown as 01:05. The row asked to check for playing writes nothing and remembers
  // nothing, so the next row, at the same second, does write.
  const Case cases[] = {
      {0, false, "00:00 / 05:00"},  // the first write always happens, hours are not shown
      {61 * 60 + 5, false, "01:05 / 05:00"},
      {61 * 60 + 5.9, false, ""},  // the same second
      {61 * 60 + 6, true, ""},     // not playing, and asked to check
      {61 * 60 + 6, false, "01:06 / 05:00"},
      {66, false, ""},  // 00:01:06 after 01:01:06: only the hour differs, nothing shown changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    // A marker text reveals whether the call wrote at all, even if it would have written the same
    // time again.
    text->SetText("untouched");
    player->SetTime(c.at);
    controls.UpdateVideoTimeText(c.checkIfPlaying);
    EXPECT_EQ(text->text, *c.shown ? c.shown : "untouched");
  }
}

TEST_F(VideoControlsTest, TheProgressBarFillIsTheClampedFractionOfTheBackgroundsWidth) {
  engine::RectTransform* background = Rect("progress", 100, 100, 200, 10);
  background->object().AddComponent<engine::Image>();
  auto* fill = Object::Create("fill", &background->object())->AddComponent<engine::RectTransform>();
  // Both anchors lie on the left edge, so the fill takes no width from its parent and its width is
  // purely what the bar sets.
  fill->SetAnchors(engine::Vector2(0, 0), engine::Vector2(0, 1));
  auto* bar = background->object().AddComponent<Progress>();
  bar->backgroundImage = background->object().GetComponent<engine::Image>()->HandleAs<engine::Image>();
  bar->fillImage = fill->object().AddComponent<engine::Image>()->HandleAs<engine::Image>();
  struct Case {
    float percent, width;
  };
  // On a bar 200 wide, 0.25 gives 50, and 1.5 is cut to 1, which gives 200. NaN fails every
  // ordered comparison, so a clamp made of comparisons alone would let it through; it has to end
  // as 0.
  const Case cases[] = {{0.25f, 50}, {1, 200}, {1.5f, 200}, {-0.5f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    bar->SetFillPercent(c.percent);
    EXPECT_FLOAT_EQ(fill->rect().width, c.width);
  }
}

TEST_F(VideoControlsTest, TheBarShowsWhileTheVideoStandsAndHidesThreeSecondsAfterItsLastShowWhilePlaying) {
  Inline* video = NewInline();
  Bar& bar = *video->videoControlsBar;
  engine::CanvasGroup& group = *bar.canvasGroup;
  // Steps of 0.25 s add up exactly in binary floating point, so twelve of them are 3 s with no
  // rounding at the limit.
  Frames(1, 0.25f);
  EXPECT_TRUE(bar.Shown());
  video->OnClickableAreaClicked();  // shown: the tap plays
  ASSERT_TRUE(Player(*video).isPlaying());
  Frames(11, 0.25f);
  EXPECT_TRUE(bar.Shown()) << "2.75 s of play";
  Frames(1, 0.25f);
  EXPECT_FALSE(bar.Shown()) << "3 s of play";
  EXPECT_FALSE(group.interactable || group.blocksRaycasts) << "taps go through at once";
  EXPECT_FLOAT_EQ(group.alpha, 1) << "while it fades";
  // Half a second is enough for the fade to finish.
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(group.alpha, 0);

  video->OnClickableAreaClicked();  // hidden: the tap only shows the bar
  EXPECT_TRUE(Player(*video).isPlaying());
  EXPECT_TRUE(bar.Shown());
  EXPECT_TRUE(group.interactable && group.blocksRaycasts);
  Frames(11, 0.25f);
  EXPECT_TRUE(bar.Shown()) << "the timer started again with the show";
  video->OnClickableAreaClicked();  // shown again: the tap pauses
  EXPECT_FALSE(Player(*video).isPlaying());
  // 5 s pass, well beyond the 3 s after which a playing video would hide its bar.
  Frames(20, 0.25f);
  EXPECT_TRUE(bar.Shown()) << "a paused video keeps its bar";

  // Hidden while playing, then paused by the button: the bar comes back.
  video->TogglePlayVideo();
  // Hides the bar directly instead of waiting for the timer, so that the pause below is what
  // brings it back.
  bar.Show(false);
  Frames(1, 0.25f);
  EXPECT_FALSE(bar.Shown());
  video->TogglePlayVideo();
  Frames(1, 0.25f);
  EXPECT_TRUE(bar.Shown());
}

TEST_F(VideoControlsTest, TheGamesAudioPausesWhileTheVideoPlaysWithSoundAndComesBackAsTheGameHadIt) {
  struct Case {
    const char* ending;
    bool gamePaused;
  };
  // In the last row the game had paused its audio itself, and the end of the video must not lift
  // that pause.
  const Case cases[] = {{"pause", false}, {"stop", false}, {"mute", false}, {"removal", false}, {"pause", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ending) + (c.gamePaused ? ", the game had paused" : ""));
    // Set before the video gets sound, because this is the state that has to come back.
    engine->audioListener().pause = c.gamePaused;
    Inline* video = PlayingInline();
    EXPECT_TRUE(Player(*video).audioMute) << "the inline video starts without sound";
    EXPECT_EQ(GamePaused(), c.gamePaused);
    video->ToggleMuteAudio();
    EXPECT_TRUE(GamePaused());
    // Made a std::string so that == compares the letters; on two const char* it would compare
    // addresses.
    const std::string ending = c.ending;
    if (ending == "pause") video->TogglePlayVideo();
    // Raises the player's end event by hand instead of playing all 10 s.
    if (ending == "stop") Player(*video).loopPointReached.Raise(Player(*video));
    if (ending == "mute") video->ToggleMuteAudio();
    if (ending == "removal") engine::Remove(&video->object());
    Frames(1, 0.1f);
    EXPECT_EQ(GamePaused(), c.gamePaused);
    // After the "removal" ending the object is already gone and video must not be touched, hence
    // the check.
    if (ending != "removal") engine::Remove(&video->object());
    Frames(1, 0.1f);
  }
}

}  // namespace
