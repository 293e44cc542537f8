/*
 * Taps the play button with and without an ad on offer and follows what comes of it: the state of
 * the template, the coins, the soundtracks, the cheer and the confetti. SetUp builds the popup,
 * the particles and the game manager first; a test then turns ads on with AdsOn if it wants a
 * video, and only after that makes the template with Theater. From the tap on, frames are stepped
 * until the state is back at STAT_ENABLED, which is when the payment and the resumed music are
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "animation/particle_preset_controller.h"
#include "animation/particles_controller.h"
#include "engine/animation/animator.h"
#include "framework/warning_popup.h"
#include "template_fixture.h"
#include "templates/play/template39.h"

using engine::Vector3;
using Kestrova::Ads::AdServices;
using Vantor::PlayObj;
using Vantor::Template;
using Vantor::Template39;

namespace {

// The first test compares the state name no_videos_available_warning, so a rename has to be made
// in both places.
constexpr const char* kWarningController = R"({"defaultState": "hidden", "states": [
    {"name": "hidden", "length": 1, "loop": true},
    {"name": "no_videos_available_warning", "length": 0.5},
    {"name": "no_videos_available_close", "length": 0.5, "next": "hidden"}]})";

// The movie theater: its play button, a warning popup, template particles with a CLICK slot, and a
// game manager playing the scene's soundtrack.
class Template39Test : public TemplateTest {
 protected:
  // The base SetUp has to run first, as the engine and the game folder are used straight after it.
  // The controller file must be on disk before Load asks for it by the name "warning".
  void SetUp() override {
    TemplateTest::SetUp();
    game.Write("game/resources/warning.controller.json", kWarningController);
    play = &Obj("btn_play", Vector3(0, -1, 0));
    auto w = engine::Object::Create("warning");
    auto* animator = w->AddComponent<engine::Animator>();
    animator->controller = engine->resources().Load<engine::AnimatorController>("warning");
    warning = w->AddComponent<Vantor::WarningPopup>();
    warning->animator = animator->HandleAs<engine::Animator>();

    auto fx = engine::Object::Create("template_particles");
    auto* slots = fx->AddComponent<Kestrova::Particles::ParticlePresetController>();
    auto emitter = engine::Object::Create("confetti", fx.get());
    confetti = emitter->AddComponent<ParticlesController>();
    confetti->imageRes = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2));
    // The slot ties the confetti to CLICK; a paid video is expected to set it playing.
    slots->AddSlot({PlayObj::Event::CLICK, confetti->HandleAs<ParticlesController>()});

    manager = &Manager();
    theme = engine::AudioClip::Create("theme", 10);
  }

  // The clip list has to be filled before the Step, so that the first frame already finds the
  // theme to play.
  Template39& Theater() {
    Template39& t = MakeTemplate<Template39>();
    t.soundtracks = {theme};
    Step();
    return t;
  }
  // Every soundtrack source of the game manager is paused (true) or plays (false).
  bool SoundtracksPaused() const {
    // Starting from "not empty" makes a manager without sources fail the check instead of passing
    // it with nothing tested. A null source fails it too.
    bool all = !manager->soundtracks.empty();
    for (const auto& s : manager->soundtracks) all = all && s && s->isPaused();
    return all;
  }
  // Not the opposite of SoundtracksPaused: with one source paused and another playing, both return
  // false.
  bool SoundtracksPlay() const {
    bool all = !manager->soundtracks.empty();
    for (const auto& s : manager->soundtracks) all = all && s && s->isPlaying() && !s->isPaused();
    return all;
  }
  // Taps the play button and runs frames until the video has ended and the template has taken it.
  void Watch(Template39& t) {
    // The state is STAT_ENABLED before the tap as well, so the wait means something only because
    // the tap moves it to STAT_SHOWING_AD at once.
    Tap(*play);
    ASSERT_TRUE(StepUntil([&] { return t.state == Template::STAT_ENABLED; }));
  }

  PlayObj* play = nullptr;
  Vantor::WarningPopup* warning = nullptr;
  ParticlesController* confetti = nullptr;
  Vantor::GameManager* manager = nullptr;
  std::shared_ptr<engine::AudioClip> theme;
};

TEST_F(Template39Test, WithoutAVideoItLogsAndWarnsAndTheSoundtracksPlayOn) {
  Template39& t = Theater();
  ASSERT_TRUE(SoundtracksPlay());
  Tap(*play);
  EXPECT_TRUE(Logged("Can't Display Rewarded Video Ad"));
  EXPECT_EQ(warning->animator->currentStateName(), "no_videos_available_warning");
  EXPECT_EQ(t.state, Template::STAT_ENABLED);
  EXPECT_TRUE(SoundtracksPlay());
  EXPECT_EQ(coins->Coins(), 0);
}

TEST_F(Template39Test, ACompletedVideoPays200FromTheCounterWithACheer) {
  auto hook = AdsOn(5);
  Template39& t = Theater();
  Tap(*play);
  EXPECT_EQ(t.state, Template39::STAT_SHOWING_AD);
  EXPECT_EQ(hook->ShowRequests(), std::vector<std::string>{"ShowAd(movie_theater)"});
  EXPECT_TRUE(SoundtracksPaused());
  EXPECT_EQ(coins->Coins(), 0);
  ASSERT_TRUE(StepUntil([&] { return t.state == Template::STAT_ENABLED; }));
  EXPECT_EQ(coins->Coins(), 200);
  ASSERT_EQ(CoinStarts().size(), 1u);
  const Vector3 icon = coins->coinPos->transform().position();
  EXPECT_FLOAT_EQ(CoinStarts().front().x, icon.x) << "the coin starts at the counter's own icon";
  EXPECT_FLOAT_EQ(CoinStarts().front().y, icon.y);
  ASSERT_TRUE(coins->audioSource);
  EXPECT_EQ(coins->audioSource->clip, cheer);
  EXPECT_TRUE(coins->audioSource->isPlaying());
  EXPECT_TRUE(SoundtracksPlay());
  EXPECT_TRUE(confetti->isPlaying);
  EXPECT_FALSE(AdServices::ad_completed) << "the completion is taken";
  EXPECT_FALSE(Logged("Can't Display Rewarded Video Ad"));
}

TEST_F(Template39Test, WhatAVideoPaysByHowItEnds) {
  struct Case {
    const char* name;
    std::vector<bool> completed;  // one video each
    bool staleFlag;               // a completion left over from an earlier ad
    int coins;
  };
  const std::vector<Case> cases = {
      {"closed early", {false}, false, 0},
      {"two completed in a row", {true, true}, false, 400},
      {"closed early after a stale completion", {false}, true, 0},
      {"completed, closed early, completed", {true, false, true}, false, 400},
  };
  for (const Case& c : cases) {
    // The scene is built anew for each case because the totals are absolute: completed, closed,
    // completed must give 200 + 0 + 200 = 400.
    SCOPED_TRACE(c.name);
    SetUp();
    auto hook = AdsOn(3);
    Template39& t = Theater();
    for (bool completed : c.completed) {
      hook->completed = completed;
      // Set before the tap, so the flag is already true when the video starts; closing that video
      // early must still pay nothing.
      if (c.staleFlag) AdServices::ad_completed = true;
      Watch(t);
      EXPECT_TRUE(SoundtracksPlay()) << "resumed after every video";
    }
    EXPECT_EQ(coins->Coins(), c.coins);
    EXPECT_EQ(hook->ShowRequests().size(), c.completed.size());
    TearDown();
  }
}

TEST_F(Template39Test, ATapWhileAVideoShowsIsIgnored) {
  auto hook = AdsOn(20);
  Template39& t = Theater();
  Tap(*play);
  Step(2);
  // Calls the template directly instead of tapping, so the template itself has to turn the second
  // request down: no warning, one ad request and a single payment of 200.
  t.TryShowVideo();
  EXPECT_EQ(t.state, Template39::STAT_SHOWING_AD);
  EXPECT_FALSE(Logged("Can't Display Rewarded Video Ad"));
  ASSERT_TRUE(StepUntil([&] { return t.state == Template::STAT_ENABLED; }));
  EXPECT_EQ(coins->Coins(), 200);
  EXPECT_EQ(hook->ShowRequests().size(), 1u);
}

}  // namespace
