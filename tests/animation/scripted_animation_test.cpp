/*
 * Checks how a scripted animation plays: cycle counts, bounce, delays, restart, forced end, follow
 * mode, percentage, copying, creation by class name and loading from stored JSON. Most playback
 * tests build a probe from settings, call StartPlayback and feed Animate fixed time steps until
 * isPlaying turns false or a limit is reached. They then compare the playback state, the progress
 * frame and the records the probe keeps, such as cycle peaks, delays and counts of pose calls.
 * Time is passed in by hand, so the expected values follow from the number of steps.
 */
#include "animation/scripted_animations/scripted_animation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/data_asset.h"
#include "engine/engine_fixture.h"
#include "engine/random_source.h"
#include "engine/resources.h"
#include "probe_animation.h"

namespace Kestrova::ScriptedAnimations {
namespace {

using Event = Vantor::PlayObj::Event;
using State = ScriptedAnimation::PlaybackState;

// Speed 4 with frames of 1/64 s: 16 exact steps per cycle of 0.25 s.
constexpr float kDt = 1.0f / 64.0f;

class ScriptedAnimationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Seeding comes after the base set-up, which prepares the engine. The fixed seed gives the
    // random-delay test the same draws on each run.
    engine->random().Seed(7);
  }

  // Speed is fixed at 4, so a one-way cycle lasts 1 / 4 = 0.25 s, and the direction (1, 0) gives
  // the probe a position to write. Init must follow SetSettings, so that the animation is set up
  // with these values and not with the default ones.
  static std::shared_ptr<Animation_test_probe> Probe(float repeat, bool bounce = false, float timeout = 0,
                                                     bool startTimeout = false, bool randomTimeout = false) {
    auto probe = std::make_shared<Animation_test_probe>();
    // The constructor takes the random flag before the start flag, the reverse of this helper's
    // own parameter order. Swapping them compiles without complaint, since both are bool.
    probe->SetSettings(std::make_shared<AnimationSettings>("test_probe", "", 4.0f, 50.0f, repeat, timeout,
                                                           randomTimeout, startTimeout, false, false, bounce, false,
                                                           engine::Vector2(0, 0), engine::Vector2(0, 0),
                                                           engine::Vector2(1, 0)));
    probe->Init({}, {});
    return probe;
  }

  // Steps a playing animation until it stops playing (or `limit` seconds); the time it played.
  static float RunToEnd(ScriptedAnimation& a, float limit = 30) {
    // The sum stays exact because kDt is a power of two, so the returned time is a whole number of
    // steps. The limit ends the loop for endless playback, in which case the caller gets a value
    // of at least `limit`.
    float t = 0;
    while (a.isPlaying() && t < limit) {
      a.Animate(kDt, false);
      t += kDt;
    }
    return t;
  }
};

// One row of settings with its outcome. cyclePeaks holds the highest progress reached in each
// cycle, in order, and seconds is the total playing time including delays.
struct PlaybackCase {
  const char* name;
  float repeat;
  bool bounce;
  float timeout;
  bool startTimeout;
  std::vector<float> cyclePeaks;
  float seconds;
};

// Expected seconds are cycles × 0.25, doubled for bounce, plus the delays. Two cycles with a 0.5 s
// delay take 0.5 + 0.5 = 1.0 s, as one delay lies between them; with the start delay a second one
// is added, giving 1.5 s. A count of 2.5 takes 0.625 s and its last cycle stops at progress 0.5.
TEST_F(ScriptedAnimationTest, RepeatBounceAndDelayShapeTheCycles) {
  const PlaybackCase cases[] = {
      {"one cycle", 1, false, 0, false, {1}, 0.25f},
      {"bounce runs out and back", 1, true, 0, false, {1}, 0.5f},
      {"fractional count adds a short last cycle", 2.5f, false, 0, false, {1, 1, 0.5f}, 0.625f},
      {"count below one plays one partial cycle", 0.5f, false, 0, false, {0.5f}, 0.125f},
      {"delay before every later cycle", 2, false, 0.5f, false, {1, 1}, 1.0f},
      {"start delay waits before the first too", 2, false, 0.5f, true, {1, 1}, 1.5f},
      {"bounce twice", 2, true, 0, false, {1, 1}, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = Probe(c.repeat, c.bounce, c.timeout, c.startTimeout);
    a->StartPlayback(false);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR(RunToEnd(*a), c.seconds, 1e-4f);
    EXPECT_EQ(a->state(), State::STOPPED);
    // The sizes must match before the loop below indexes both lists, hence the assertion that
    // leaves the test.
    ASSERT_EQ(a->cyclePeaks.size(), c.cyclePeaks.size());
    for (std::size_t i = 0; i < c.cyclePeaks.size(); ++i) EXPECT_FLOAT_EQ(a->cyclePeaks[i], c.cyclePeaks[i]) << i;
  }
}

// Zero and negative counts both mean endless. The fraction of -2.5 must not shorten a cycle, which
// is why the limit is still 1 after 10 s: 640 steps of 1/64 s, 16 to a cycle, make 40 peaks.
TEST_F(ScriptedAnimationTest, EndlessPlaybackNeverEnds) {
  for (float repeat : {0.0f, -1.0f, -2.5f}) {
    auto a = Probe(repeat);
    a->StartPlayback(false);
    RunToEnd(*a, 10);
    EXPECT_TRUE(a->isPlaying()) << repeat;
    EXPECT_EQ(a->cyclePeaks.size(), 40u) << repeat;  // 40 cycles of 0.25 s
    EXPECT_FLOAT_EQ(a->progress()->limit, 1);
  }
}

// The start delay of 0.01 s is shorter than the frame of 0.015625 s. The remaining 0.005625 s at
// speed 4 must count as progress, about 0.0225; dropping it would make playback lag after each
// delay.
TEST_F(ScriptedAnimationTest, DelayThatEndsInsideAFrameAdvancesByTheRest) {
  auto a = Probe(1, false, 0.01f, true);
  a->StartPlayback(false);
  a->Animate(kDt, false);
  EXPECT_FLOAT_EQ(a->progress()->timeout, 0);
  EXPECT_NEAR(a->progress()->completed(), (kDt - 0.01f) * 4, 1e-6f);
}

// Six cycles have five gaps, so five delays are recorded. At their longest they add 10 s to the
// 1.5 s of cycles, well within RunToEnd's 30 s limit.
TEST_F(ScriptedAnimationTest, RandomDelaysAreUniformUpToTheTimeoutAndTheFirstCycleStartsAtOnce) {
  auto a = Probe(6, false, 2, false, true);
  a->StartPlayback(false);
  a->Animate(kDt, false);
  EXPECT_GT(a->progress()->completed(), 0) << "the first cycle waits only with start_timeout";
  RunToEnd(*a);
  ASSERT_EQ(a->cycleDelays.size(), 5u);
  // Range checks alone would also pass if the full timeout were used each time, so at least one
  // delay has to differ from the first.
  bool differ = false;
  for (float d : a->cycleDelays) {
    EXPECT_GE(d, 0);
    EXPECT_LE(d, 2);
    differ = differ || d != a->cycleDelays[0];
  }
  EXPECT_TRUE(differ);
}

// The flag given to StartPlayback picks the final state: STOPPED without it, FINISHED with the
// last pose kept when it is set.
TEST_F(ScriptedAnimationTest, EndingWithAndWithoutStayActive) {
  auto plain = Probe(1);
  plain->StartPlayback(false);
  // Counted after the start, because StartPlayback itself stops the animation first and so already
  // runs the end values once. The difference of 2 belongs to the ending alone.
  const int before = plain->endValues;
  RunToEnd(*plain);
  EXPECT_EQ(plain->state(), State::STOPPED);
  EXPECT_EQ(plain->endValues - before, 2);

  auto holding = Probe(1);
  holding->StartPlayback(true);
  RunToEnd(*holding);
  EXPECT_EQ(holding->state(), State::FINISHED);
  EXPECT_EQ(holding->endValues, 2) << "one from the start's Stop, one at the end";
  EXPECT_FLOAT_EQ(holding->progress()->completed(), 1) << "the last frame is held";
}

// Eight steps of 1/64 s at speed 4 reach progress 0.5. Starting again must run the end values
// exactly once for the interrupted playback, then put progress back to zero and write the first
// pose without waiting for an Animate call.
TEST_F(ScriptedAnimationTest, StartPlaybackOnAPlayingAnimationStopsAndRestartsFromZero) {
  auto a = Probe(0);
  a->StartPlayback(false);
  for (int i = 0; i < 8; ++i) a->Animate(kDt, false);
  EXPECT_FLOAT_EQ(a->progress()->completed(), 0.5f);
  const int ends = a->endValues;
  a->StartPlayback(false);
  EXPECT_EQ(a->endValues, ends + 1);
  EXPECT_EQ(a->progress()->completed(), 0);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(a->progress()->PropertyIsAffected(AnimationData::Property::POSITION)) << "first pose written at once";
}

// Preheat is called here without Init or StartPlayback. It must write the start pose while leaving
// progress at 0 and the state STOPPED.
TEST_F(ScriptedAnimationTest, PreheatOfAnUnboundAnimationPosesItsStart) {
  auto a = std::make_shared<Animation_test_probe>();
  a->Preheat();
  EXPECT_EQ(a->startValues, 1);
  EXPECT_EQ(a->progress()->completed(), 0) << "an unbound frame has no speed";
  EXPECT_EQ(a->state(), State::STOPPED);

  // Inversion turns progress 0 into a read value of 1, so a direction of 2 along x gives position
  // 2 × 1 = 2. Without it the start pose would not show the direction at all.
  a->SetInverted(true);
  a->settings()->SetDirection({2, 0});
  a->Preheat();
  EXPECT_FLOAT_EQ(a->progress()->position().x, 2) << "inverted: the start pose reads progress 1";
}

// ForceFinish ends the current cycle at the next Animate. With three cycles asked for, one frame
// is enough to stop the whole playback instead of 48; an endless one begins its next cycle from 0
// and goes on.
TEST_F(ScriptedAnimationTest, ForceFinishEndsTheCycleAndTheFinitePlayback) {
  auto finite = Probe(3);
  finite->StartPlayback(false);
  finite->ForceFinish();
  finite->Animate(kDt, false);
  EXPECT_EQ(finite->state(), State::STOPPED);

  auto endless = Probe(0);
  endless->StartPlayback(false);
  endless->ForceFinish();
  endless->Animate(kDt, false);
  EXPECT_TRUE(endless->isPlaying());
  EXPECT_EQ(endless->progress()->completed(), 0);
}

// In follow mode progress climbs towards a given value at speed divided by the speed modifier: the
// default 5 over 6, about 0.83 per second. Rising takes time, while falling happens within a
// single step.
TEST_F(ScriptedAnimationTest, FollowModeTracksTheGivenValue) {
  auto a = std::make_shared<Animation_test_probe>();
  a->UseSpeedModifier(6);
  a->SetMode(AnimationFrame::Mode::FOLLOW);
  a->SetSettings(std::make_shared<AnimationSettings>());
  a->settings()->SetRepeat(0);
  a->Init({}, {});
  a->StartPlayback(true);

  a->SetFollowValue(0.8f);
  // Getting to 0.8 takes 0.96 s, so the 2 s limit leaves spare time that shows progress stays at
  // the target. The loop ends on the limit, as the playback is endless.
  RunToEnd(*a, 2);
  EXPECT_FLOAT_EQ(a->progress()->completed(), 0.8f);
  EXPECT_TRUE(a->isPlaying()) << "reaching the target ends a cycle, not the playback";

  a->SetFollowValue(0.3f);
  a->Animate(0.01f, false);
  EXPECT_FLOAT_EQ(a->progress()->completed(), 0.3f) << "a lower target is taken at once";

  a->SetFollowValue(0.9f);  // 0.6 at 5 / 6 per second: 0.72 s
  int steps = 0;
  // The cap of 1000 steps keeps the test from hanging if the target is not reached. One step of
  // tolerance below allows for rounding in the repeated additions of 0.01.
  while (a->progress()->completed() < 0.9f && steps < 1000) {
    a->Animate(0.01f, false);
    ++steps;
  }
  EXPECT_NEAR(steps, 72, 1);
  EXPECT_FLOAT_EQ(a->progress()->completed(), 0.9f);
}

// A refused value must leave the frame alone: the limit keeps its 1 and the mode stays TIMELINE,
// so later cycles still run to their full length.
TEST_F(ScriptedAnimationTest, FollowValueOutsideFollowModeIsRefusedWithAWarning) {
  auto a = Probe(0);
  a->StartPlayback(false);
  a->SetFollowValue(0.7f);
  EXPECT_TRUE(LoggedContaining(
      "ScriptedAnimation.SetFollowValue: unable to set follow value for animation in <TIMELINE> mode."));
  EXPECT_FLOAT_EQ(a->progress()->limit, 1);
  EXPECT_EQ(a->progress()->mode(), AnimationFrame::Mode::TIMELINE);
}

// Steps `seconds` of a fresh playback and reads the percentage.
struct PercentCase {
  const char* name;
  float repeat;
  bool bounce;
  float seconds;
  int percent;
};

// The percentage is the share of the whole playback, partial last cycle included. After 0.5625 s,
// 36 steps, 2.25 of 2.5 cycles are done: 90. A bounce counts both ways, so its turn is 50. Endless
// playback has no total and reports the current cycle: 0.8125 s is 3.25 cycles, giving 25.
TEST_F(ScriptedAnimationTest, CompletedPercentageRunsOverTheWholePlaybackAndReaches100) {
  const PercentCase cases[] = {
      {"before the first step", 2, false, 0, 0},
      {"halfway through the second of two", 2, false, 0.375f, 75},
      {"end of two", 2, false, 5, 100},
      {"end of 2.5 cycles", 2.5f, false, 5, 100},
      {"halfway through the short last cycle", 2.5f, false, 0.5625f, 90},
      {"end of one partial cycle", 0.5f, false, 5, 100},
      {"bounce at its turn", 1, true, 0.25f, 50},
      {"bounce at its end", 1, true, 5, 100},
      {"endless: the current cycle", 0, false, 0.25f * 3 + 0.0625f, 25},
      {"negative count is endless too", -1, false, 0.25f * 3 + 0.125f, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = Probe(c.repeat, c.bounce);
    // Staying active keeps the finished progress in place, so the percentage can still be read
    // after the end.
    a->StartPlayback(true);
    // The half step in the comparison makes the number of frames the nearest whole one, and zero
    // seconds takes none. Rows of 5 s leave the loop through isPlaying instead.
    for (float t = 0; t + kDt / 2 < c.seconds && a->isPlaying(); t += kDt) a->Animate(kDt, false);
    EXPECT_EQ(a->completedPercentage(), c.percent);
  }
}

// The numeric arguments differ from one another, so a copy that mixes up two of them fails here.
TEST_F(ScriptedAnimationTest, SettingsCopyCarriesEveryFieldButSlotAndModified) {
  AnimationSettings s("fade", "interactive_ani", 1.2f, 100, 2.5f, 3, true, true, true, true, true, true,
                      engine::Vector2(1, 2), engine::Vector2(3, 4), engine::Vector2(5, 6));
  EXPECT_FALSE(s.modified);
  s.slot = Event::CORRECT;
  // The amount is changed from its constructor value of 100, which shows that the copy takes the
  // current values. The setter also raises the modified flag, which the copy must start without.
  s.SetAmount(90);
  EXPECT_TRUE(s.modified);

  const AnimationSettings copy = s.Copy();
  EXPECT_EQ(copy.slot, Event::NONE);
  EXPECT_FALSE(copy.modified);
  EXPECT_EQ(copy.keyword(), "fade");
  EXPECT_EQ(copy.preset(), "interactive_ani");
  EXPECT_FLOAT_EQ(copy.speed(), 1.2f);
  EXPECT_FLOAT_EQ(copy.amount(), 90);
  EXPECT_FLOAT_EQ(copy.repeat(), 2.5f);
  EXPECT_FLOAT_EQ(copy.timeout(), 3);
  EXPECT_TRUE(copy.random_timeout() && copy.start_timeout() && copy.invert() && copy.invertTime() && copy.bounce() &&
              copy.repeatInfinity());
  EXPECT_EQ(copy.scale(), engine::Vector2(1, 2));
  EXPECT_EQ(copy.anchor(), engine::Vector2(3, 4));
  EXPECT_EQ(copy.direction(), engine::Vector2(5, 6));

  s.SetSaved("scene");
  EXPECT_FALSE(s.modified);

  const AnimationSettings defaults;
  EXPECT_FLOAT_EQ(defaults.speed(), 5);
  EXPECT_FLOAT_EQ(defaults.amount(), 50);
  EXPECT_FLOAT_EQ(defaults.repeat(), 1);
  EXPECT_EQ(defaults.slot, Event::NONE);
}

// Each piece of state is first moved away from its starting value, the animation even left
// playing, so that anything wrongly carried over shows up. The settings values go along in an
// object of their own; slot, mode, debug flag and playback state start afresh.
TEST_F(ScriptedAnimationTest, AnimationCopyIsAFreshAnimationOfTheSameKind) {
  auto a = Probe(3);
  a->writeAlpha = true;
  a->SetDebugActive(true);
  a->SetMode(AnimationFrame::Mode::FOLLOW);
  a->SetSlot(Event::IDLE);
  a->StartPlayback(false);

  auto copy = std::dynamic_pointer_cast<Animation_test_probe>(a->Copy());
  ASSERT_NE(copy, nullptr) << "same kind";
  EXPECT_NE(copy->settings(), a->settings()) << "settings copied, not shared";
  EXPECT_FLOAT_EQ(copy->repeat(), 3);
  EXPECT_EQ(copy->slot(), Event::NONE);
  EXPECT_EQ(copy->state(), State::STOPPED);
  EXPECT_FALSE(copy->debugActive());
  EXPECT_EQ(copy->mode(), AnimationFrame::Mode::TIMELINE);
  EXPECT_FALSE(copy->writeAlpha) << "kind fields at their creation values";

  // The base copy keeps the debug flag and is a plain animation.
  auto base = std::make_shared<ScriptedAnimation>();
  base->SetDebugActive(true);
  auto baseCopy = base->Copy();
  EXPECT_STREQ(baseCopy->ClassName(), "ScriptedAnimation");
  EXPECT_TRUE(baseCopy->debugActive());

  // Settings given through the property are shared.
  auto shared = std::make_shared<AnimationSettings>();
  a->SetSettings(shared);
  copy->SetSettings(shared);
  // A speed written through one animation is seen by the other, because both hold the same
  // settings object. This sharing is what Copy avoids.
  a->SetSpeed(9);
  EXPECT_FLOAT_EQ(copy->speed(), 9);
  EXPECT_TRUE(shared->modified);
}

// Both name forms have to give the same kind. An unknown name yields null rather than a base
// animation, and the namespace is compared too: a known class behind a foreign prefix is refused.
TEST_F(ScriptedAnimationTest, KindsAreCreatedByShortOrQualifiedClassName) {
  EXPECT_EQ(ScriptedAnimation::ShortClassName("fill"), "Animation_fill");
  EXPECT_EQ(ScriptedAnimation::QualifiedClassName("fill"), "Kestrova.ScriptedAnimations.Animation_fill");

  auto byShort = ScriptedAnimation::Create(ScriptedAnimation::ShortClassName("test_probe"));
  auto byQualified = ScriptedAnimation::Create(ScriptedAnimation::QualifiedClassName("test_probe"));
  ASSERT_NE(byShort, nullptr);
  ASSERT_NE(byQualified, nullptr);
  EXPECT_NE(dynamic_cast<Animation_test_probe*>(byShort.get()), nullptr);
  EXPECT_NE(dynamic_cast<Animation_test_probe*>(byQualified.get()), nullptr);
  EXPECT_EQ(byShort->state(), State::STOPPED);
  EXPECT_FLOAT_EQ(byShort->speed(), 5) << "parameterless settings";

  auto base = ScriptedAnimation::Create("ScriptedAnimation");
  ASSERT_NE(base, nullptr);
  EXPECT_STREQ(base->ClassName(), "ScriptedAnimation");

  for (const char* unknown : {"Animation_nothing_like_it", "Kestrova.ScriptedAnimations.Animation_nothing",
                              "Other.Place.Animation_test_probe", "", "Animation_"})
    EXPECT_EQ(ScriptedAnimation::Create(unknown), nullptr) << unknown;
}

// The class field selects the kind to create, and fields left out keep their defaults, as the
// amount of 50 shows. Enums are stored as numbers, slot 6 being IDLE and mode 1 FOLLOW, so
// renumbering either enum would change the meaning of stored assets.
TEST_F(ScriptedAnimationTest, StoredAnimationLoadsAsADataAsset) {
  game.Write("game/resources/Pulse.asset.json", R"({"class": "Animation_test_probe", "fields": {
      "m_settings": {"slot": 6, "m_speed": 0.2, "m_repeat": 0, "m_bounce": true, "m_scale": [0.1, 0.1]},
      "m_debugActive": true, "m_mode": 1}})");
  Restart();
  auto a = engine->resources().Load<ScriptedAnimation>("Pulse");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(dynamic_cast<Animation_test_probe*>(a.get()), nullptr);
  EXPECT_EQ(a->slot(), Event::IDLE);
  EXPECT_FLOAT_EQ(a->speed(), 0.2f);
  EXPECT_FLOAT_EQ(a->amount(), 50);
  EXPECT_TRUE(a->bounce());
  EXPECT_EQ(a->scale(), engine::Vector2(0.1f, 0.1f));
  EXPECT_TRUE(a->debugActive());
  EXPECT_EQ(a->mode(), AnimationFrame::Mode::FOLLOW);
}

// The affected flags tell which properties were written. Reading alpha must not raise its flag,
// and Reset has to clear the flags and also put the values back, mask returning to 0.
TEST_F(ScriptedAnimationTest, DataFlagsAreSetByWritesAndClearedOnlyByReset) {
  AnimationFrame f;
  for (int p = 0; p < AnimationData::kPropertyCount; ++p)
    EXPECT_FALSE(f.PropertyIsAffected(static_cast<AnimationData::Property>(p)));
  EXPECT_FLOAT_EQ(f.alpha(), 1);
  f.SetMask(0.4f);
  f.SetFrame(3);
  (void)f.alpha();
  EXPECT_TRUE(f.PropertyIsAffected(AnimationData::Property::MASK));
  EXPECT_TRUE(f.PropertyIsAffected(AnimationData::Property::FRAME));
  EXPECT_FALSE(f.PropertyIsAffected(AnimationData::Property::ALPHA));
  f.Reset();
  EXPECT_FALSE(f.PropertyIsAffected(AnimationData::Property::MASK));
  EXPECT_FLOAT_EQ(f.mask(), 0);

  // Inversion affects real alone: 1 - 0.25 = 0.75. cycleCompleted ignores it and spreads a bounce
  // over both ways, so 0.25 outward is 0.125 of the cycle, and on the way back, where progress
  // falls, it is 1 - 0.125 = 0.875.
  f.inverted = true;
  f.SetCompleted(0.25f);
  EXPECT_FLOAT_EQ(f.real(), 0.75f);
  f.bounce = true;
  EXPECT_FLOAT_EQ(f.cycleCompleted(), 0.125f);
  f.m_bouncing = true;
  EXPECT_FLOAT_EQ(f.cycleCompleted(), 0.875f);
}

}  // namespace
}  // namespace Kestrova::ScriptedAnimations
