/*
 * Checks easing curves and the tweens that animate transforms, colours and plain values over time.
 * Tests create tweens through TweenModule and then step the engine with Frames(count, seconds), so
 * progress follows from the number of steps. A tween is then judged by the value it has set, by
 * the order of its completion callbacks or by whether it is still running. Most steps last 0.1
 * seconds, which makes the expected fractions easy to work out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_module.h"
#include "engine_fixture.h"

using engine::Ease;
using engine::Object;
using engine::TweenModule;
using engine::Vector3;

namespace {

class TweenTest : public EngineTest {};

TEST_F(TweenTest, EasingValuesAtFixedPoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The in-out curves join two halves: InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375. Punch peaks
  // at 0.2 and is back at 0 by the end. The last two rows show that times outside 0 to 1 are
  // clamped.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},    {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.29289f}, {Ease::OutSine, 0.5f, 0.70711f},
      {Ease::InOutSine, 0.5f, 0.5f},   {Ease::Punch, 0.2f, 1.0f},       {Ease::Punch, 1.0f, 0.0f},
      {Ease::OutQuad, 1.5f, 1.0f},     {Ease::InQuad, -1.0f, 0.0f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease) << " at " << c.t;
  // The curve runs from value 1 at time 0 to value 3 at time 1, so halfway gives 2.
  const auto curve = engine::AnimationCurve::Linear(0, 1, 1, 3);
  EXPECT_NEAR(engine::EaseValue(Ease::Curve, 0.5f, &curve), 2.0f, 1e-5f);
}

TEST_F(TweenTest, MoveWaitsForItsDelayThenEasesToTheEndAndCompletesInThatFrame) {
  auto o = Object::Create("box");
  o->transform().SetPosition(Vector3(0, 0, 0));
  long long completedIn = -1;
  auto& tween = TweenModule::Move(*o, Vector3(10, 0, 0), 0.4f).SetDelay(0.2f).SetEase(Ease::InQuad).OnComplete(
      [&] { completedIn = engine->time().frameCount; });
  // The id is kept as a plain number because it is asked about again after the tween has finished.
  const int id = tween.id();
  o->transform().SetPosition(Vector3(2, 0, 0));  // start values are read when the delay is over
  // These two steps use up the 0.2 second delay, so the object still stands where it was put by
  // hand.
  Frames(2, 0.1f);
  EXPECT_FLOAT_EQ(o->transform().position().x, 2.0f);
  Frames(2, 0.1f);  // halfway: InQuad gives 0.25
  EXPECT_NEAR(o->transform().position().x, 2 + 8 * 0.25f, 1e-4f);
  EXPECT_TRUE(TweenModule::IsTweening(id));
  // Delay and duration add up to 0.6 seconds, so the end falls in the sixth frame, and the
  // callback must run in that frame and not in the one after.
  Frames(2, 0.1f);
  EXPECT_NEAR(o->transform().position().x, 10.0f, 1e-5f);
  EXPECT_EQ(completedIn, 6);
  EXPECT_FALSE(TweenModule::IsTweening(id));
}

TEST_F(TweenTest, CancelByIdOrObjectStopsWithoutCompletion) {
  auto a = Object::Create("a");
  auto b = Object::Create("b");
  std::vector<std::string> done;
  const int idA = TweenModule::Scale(*a, Vector3(2, 2, 2), 0.3f).OnComplete([&] { done.push_back("a"); }).id();
  TweenModule::RotateZ(*b, 90, 0.3f).OnComplete([&] { done.push_back("b1"); });
  // A value tween may have no setter; here it serves as a second tween on the same object, so that
  // cancelling by object has two to stop.
  TweenModule::Value(b.get(), 0, 1, 0.3f, nullptr).OnComplete([&] { done.push_back("b2"); });
  Frames(1, 0.1f);
  TweenModule::Cancel(idA);
  TweenModule::Cancel(*b);
  EXPECT_FALSE(TweenModule::IsTweening(*a));
  EXPECT_FALSE(TweenModule::IsTweening(*b));
  // Long enough for all three to have finished had they not been cancelled.
  Frames(5, 0.1f);
  EXPECT_TRUE(done.empty());
  // Cancelling leaves the values of the last step, neither reset nor moved to the end: a third of
  // the way from 1 to 2, and 30 of 90 degrees.
  EXPECT_NEAR(a->transform().localScale().x, 1 + 1.0f / 3, 1e-4f);
  EXPECT_NEAR(b->transform().localEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(TweenTest, CompletionOrderFollowsEndTimeThenCreationAndRemovedOwnersStopSilently) {
  auto o = Object::Create("o");
  auto gone = Object::Create("gone");
  std::vector<std::string> done;
  // Created first but ending last, so creation order alone would put it in the wrong place. The
  // two that end together at 0.2 seconds are told apart by creation.
  TweenModule::Value(nullptr, 0, 1, 0.3f, nullptr).OnComplete([&] { done.push_back("late"); });
  TweenModule::DelayedCall(o.get(), 0.2f, [&] { done.push_back("call"); });
  TweenModule::Value(o.get(), 0, 1, 0.2f, nullptr).OnComplete([&] { done.push_back("value"); });
  TweenModule::Value(gone.get(), 0, 1, 0.1f, nullptr).OnComplete([&] { done.push_back("gone"); });
  // The owner goes before the first step, so its tween, which would have been the first to end,
  // must never report.
  engine::RemoveImmediate(gone.get());
  Frames(2, 0.1f);
  EXPECT_EQ(done, (std::vector<std::string>{"call", "value"}));
  Frames(1, 0.1f);
  EXPECT_EQ(done, (std::vector<std::string>{"call", "value", "late"}));
  EXPECT_EQ(TweenModule::runningCount(), 0);
}

TEST_F(TweenTest, ValueStepsAndIgnoringTimeScale) {
  std::vector<float> values;
  TweenModule::Value(nullptr, 10, 20, 0.4f, [&](float v) { values.push_back(v); }).SetIgnoreTimeScale();
  float scaledLast = -1;
  TweenModule::Value(nullptr, 0, 1, 0.4f, [&](float v) { scaledLast = v; });
  // Each 0.1 second step now counts as 0.05 for the tween that follows the time scale. After four
  // steps it is at 0.2 of 0.4 seconds, while the other has passed 12.5 and reached 20.
  engine->time().timeScale = 0.5f;
  Frames(4, 0.1f);
  ASSERT_EQ(values.size(), 4u);
  EXPECT_NEAR(values[0], 12.5f, 1e-4f);
  EXPECT_NEAR(values[3], 20.0f, 1e-4f);
  EXPECT_NEAR(scaledLast, 0.5f, 1e-4f);
}

TEST_F(TweenTest, SequenceRunsStepsInTurnCarryingTimeOver) {
  auto o = Object::Create("o");
  std::vector<std::string> done;
  auto& seq = TweenModule::Sequence(o.get());
  // The steps lie end to end: the move until 0.2 seconds, the pause until 0.3, the callback at
  // that moment, and the scale from 0.3 to 0.5.
  seq.Append(TweenModule::MoveLocal(*o, Vector3(1, 0, 0), 0.2f).OnComplete([&] { done.push_back("move"); }))
      .AppendInterval(0.1f)
      .AppendCallback([&] { done.push_back("call"); })
      .Append(TweenModule::Scale(*o, Vector3(3, 3, 3), 0.2f))
      .OnComplete([&] { done.push_back("sequence"); });
  // The sequence takes over the tweens appended to it, so the running count shows just the
  // sequence.
  EXPECT_EQ(TweenModule::runningCount(), 1);
  Frames(2, 0.1f);
  EXPECT_EQ(done, (std::vector<std::string>{"move"}));
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);  // not started yet
  Frames(1, 0.1f);
  EXPECT_EQ(done, (std::vector<std::string>{"move", "call"}));
  Frames(1, 0.1f);
  // At 0.4 seconds the scale step is halfway from 1 to 3.
  EXPECT_NEAR(o->transform().localScale().x, 2.0f, 1e-4f);
  Frames(1, 0.1f);
  EXPECT_EQ(done.back(), "sequence");
}

TEST_F(TweenTest, RendererAlphaAndColourAndCallbackTargets) {
  auto o = Object::Create("badge");
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  sprite->color = engine::Color(1, 0.5f, 0, 1);
  TweenModule::Alpha(*sprite, 0.0f, 0.4f);
  Frames(2, 0.1f);
  // The change is made in the middle of the run, so a tween that wrote back a whole stored colour
  // would undo it.
  sprite->color.g = 1;  // channels other than alpha belong to whoever set them
  Frames(1, 0.1f);
  // Three of four steps are done, which leaves a quarter of the alpha.
  EXPECT_NEAR(sprite->color.a, 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(sprite->color.g, 1.0f);
  Frames(3, 0.1f);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);

  // Unlike Alpha, this tween drives all four channels, and it starts from the colour left by the
  // steps above.
  TweenModule::Colour(*sprite, engine::Color(0, 0, 1, 1), 0.2f).SetEase(Ease::InQuad);
  Frames(1, 0.1f);  // InQuad halfway: a quarter of the way from (1, 1, 0, 0)
  EXPECT_NEAR(sprite->color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(sprite->color.b, 0.25f, 1e-5f);
  EXPECT_NEAR(sprite->color.a, 0.25f, 1e-5f);
  Frames(1, 0.1f);
  EXPECT_EQ(sprite->color, engine::Color(0, 0, 1, 1));

  float alpha = 1;
  engine::Color tint = engine::Color::White();
  // These overloads read and write through callbacks, so anything can be animated; the object
  // serves as owner. The captured locals must live until the tweens end, which three steps for 0.2
  // seconds ensure.
  TweenModule::Alpha(*o, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.5f, 0.2f);
  TweenModule::Colour(*o, [&] { return tint; }, [&](engine::Color c) { tint = c; }, engine::Color(0, 0, 0, 0), 0.2f);
  Frames(3, 0.1f);
  EXPECT_FLOAT_EQ(alpha, 0.5f);
  EXPECT_EQ(tint, engine::Color(0, 0, 0, 0));

  // A renderer removed while its tween runs stops the tween silently; its object stays.
  bool completed = false;
  // The alpha is already 1, so the value would not show whether the tween ran on; the callback and
  // the id do.
  const int id = TweenModule::Alpha(*sprite, 1.0f, 0.3f).OnComplete([&] { completed = true; }).id();
  Frames(1, 0.1f);
  engine::Remove(sprite);
  Frames(5, 0.1f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(TweenModule::IsTweening(id));
  EXPECT_TRUE(o->activeInHierarchy());
}

TEST_F(TweenTest, PunchGoesOutAndBack) {
  auto o = Object::Create("o");
  // With Punch the vector is an offset that is reached and then given back: the full 5 at 0.2 of
  // the duration, and 0 again at the end.
  TweenModule::MoveLocal(*o, Vector3(0, 5, 0), 1.0f).SetEase(Ease::Punch);
  Frames(2, 0.1f);
  EXPECT_NEAR(o->transform().localPosition().y, 5.0f, 1e-4f);
  Frames(8, 0.1f);
  EXPECT_NEAR(o->transform().localPosition().y, 0.0f, 1e-4f);
}

}  // namespace
