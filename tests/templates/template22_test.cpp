/*
 * Checks the ways a watch scene can end: by its next button, by itself once timer and sounds are
 * over, or by its skip button. Watch builds the buttons first, then the template, its timer and an
 * optional sound, and notes the status bar's value so that Raised can tell the rise. Frames are
 * then stepped and the state is compared just before and just after the expected moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/status_bar_controller.h"
#include "template_fixture.h"
#include "templates/play/template22.h"

using engine::Vector3;
using Vantor::AudioPlayer;
using Vantor::PlayObj;
using Vantor::StatusBarController;
using Vantor::Template;
using Vantor::Template22;

namespace {

// A watch scene whose correct action raises the status bar "watched" by 10 points; its sound (with
// the end check) lasts `soundSeconds`.
class Template22Test : public TemplateTest {
 protected:
  Template22& Watch(float timer, bool next, bool skip, float soundSeconds = 0) {
    if (next) nextButton = &Obj("btn_next", Vector3(5, -3, 0));
    if (skip) {
      // Built by hand as a bare play object with no collider added, so the skip test can see that
      // it has one once play runs.
      auto o = engine::Object::Create("btn_skip");
      o->transform().SetPosition(Vector3(5, 3, 0));
      skipButton = o->AddComponent<PlayObj>();
    }
    Template22& t = MakeTemplate<Template22>();
    t.sceneTimer = timer;
    t.statusIncreaseOnCorrectAction = {{10, "watched"}};
    // The bar is read through a static call and may already hold points, so only the difference
    // counts; 10 points show as 0.1.
    before = StatusBarController::GetStatValue("watched");
    if (soundSeconds > 0)
      AudioPlayer::PlayAudioClip(engine::AudioClip::Create("story", soundSeconds), nullptr, 1, true, false);
    return t;
  }
  float Raised() const { return StatusBarController::GetStatValue("watched") - before; }
  // Play that is over passes through STAT_TIMEOUT before STAT_COMPLETED, so either one counts as
  // ended.
  static bool Ending(const Template& t) {
    return t.state == Template::STAT_TIMEOUT || t.state == Template::STAT_COMPLETED;
  }

  PlayObj* nextButton = nullptr;
  PlayObj* skipButton = nullptr;
  float before = 0;
};

TEST_F(Template22Test, WithANextButtonItShowsWhenTheTimerRunsOutAndWaitsForTheTap) {
  Template22& t = Watch(0.5f, true, false, 2.0f);
  Step();
  EXPECT_EQ(t.state, Template22::STAT_WAIT_FOR_TIMER_END);
  EXPECT_FALSE(nextButton->visible);
  EXPECT_FALSE(nextButton->object().activeSelf());
  Step(25);  // 0.43 s
  EXPECT_FALSE(nextButton->visible);
  // The timer of 0.5 s is 30 frames long. 26 have run so far, and these 6 make 32, just past it.
  Step(6);
  EXPECT_TRUE(nextButton->visible) << "shown on time, though the sound still plays";
  EXPECT_TRUE(AudioPlayer::IsAudioPlaying());
  EXPECT_EQ(t.state, Template::STAT_WAITING_NEXT);
  Step(60);
  EXPECT_EQ(t.state, Template::STAT_WAITING_NEXT) << "it waits for the player";
  Tap(*nextButton);
  EXPECT_TRUE(Ending(t));
  ASSERT_TRUE(StepUntil([&] { return t.state == Template::STAT_COMPLETED; }));
  EXPECT_NEAR(Raised(), 0.1f, 1e-5f);
}

TEST_F(Template22Test, WithoutANextButtonItEndsOnceTheTimerAndTheSoundsAreOver) {
  struct Case {
    const char* name;
    float timer;
    float sound;
    int waitingFrames;  // frames that still do not end it
    int endedBy;        // frames after which it has ended
  };
  // At 60 frames a second the longer of the two decides: 0.5 s is 30 frames, between 28 and 32,
  // and 1.0 s is 60 frames, between 55 and 65.
  const std::vector<Case> cases = {
      {"the timer outlasts the sound", 0.5f, 0.2f, 28, 32},
      {"the sound outlasts the timer", 0.2f, 1.0f, 55, 65},
      {"no timer and no sound: the first frames", 0.0f, 0.0f, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh scene by calling SetUp and TearDown by hand, on top of the calls
    // gtest makes around the test, so both must bear being run again.
    SetUp();
    Template22& t = Watch(c.timer, false, false, c.sound);
    Step(c.waitingFrames);
    EXPECT_FALSE(Ending(t));
    Step(c.endedBy - c.waitingFrames);
    EXPECT_TRUE(Ending(t));
    EXPECT_NEAR(Raised(), 0.1f, 1e-5f);
    TearDown();
  }
}

TEST_F(Template22Test, SkipEndsAtOnceAndTheBarsRiseOncePerEnd) {
  // The timer of 5 s and the sound of 3 s are far from over after three frames, so only the tap
  // can end play.
  Template22& t = Watch(5, true, true, 3.0f);
  Step(3);
  EXPECT_NE(skipButton->object().GetComponent<engine::Collider2D>(), nullptr);
  Tap(*skipButton);
  EXPECT_TRUE(Ending(t));
  EXPECT_NEAR(Raised(), 0.1f, 1e-5f);
  // Another way out taken while play ends raises nothing more.
  t.OnNextButtonCLick();
  Step();
  EXPECT_NEAR(Raised(), 0.1f, 1e-5f);
  EXPECT_FALSE(nextButton->visible) << "the timer no longer runs";
}

}  // namespace
