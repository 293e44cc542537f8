/*
 * These tests create animation kinds by name and compare the values they write with fixed numbers.
 * The main test is a table: each row configures a new kind, runs it to a given time and reads the
 * pose from its progress() frame, both the values and which properties are marked as affected.
 * Around it stand checks of creation and copying, of the default cycle lengths and of inputs that
 * could lead to a division by zero. Settings have to be in place before a kind is bound, because
 * binding can already write the first pose.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>

#include "animation/scripted_animations/scripted_animation.h"
#include "kind_fixture.h"

namespace Kestrova::ScriptedAnimations {
namespace {

using P = AnimationData::Property;

// The spelling is part of the contract: the class name is expected to be "Animation_" followed by
// exactly this text, including the leading underscore and the capital in "slideCycle". A new kind
// is covered by the creation test once it is listed here.
const std::vector<std::string> kKeywords = {
    "_pulsate", "blink", "bounce", "change_frame", "do_nothing", "fade", "fill", "hide", "interact_eyes",
    "jump", "random_eyes", "random_fly", "random_frame", "rotate", "scale", "slideCycle", "slide_curved",
    "slide_float", "slide_masked", "slide_scene", "slide_wavy", "smoke", "swing", "swing_around",
    "swing_around_axis", "wave"};

TEST_F(KindTest, EveryKindIsMadeByEitherNameAndCopiesToItsOwnKind) {
  for (const auto& keyword : kKeywords) {
    auto byShort = ScriptedAnimation::Create(ScriptedAnimation::ShortClassName(keyword));
    auto byQualified = ScriptedAnimation::Create(ScriptedAnimation::QualifiedClassName(keyword));
    ASSERT_NE(byShort, nullptr) << keyword;
    ASSERT_NE(byQualified, nullptr) << keyword;
    // Both name forms must lead to the same dynamic type; a null from either one stops the test
    // first, as typeid would dereference it.
    EXPECT_EQ(typeid(*byShort), typeid(*byQualified)) << keyword;
    EXPECT_EQ(byShort->ClassName(), "Animation_" + keyword);
    byShort->SetAmount(7);
    auto copy = byShort->Copy();
    EXPECT_FLOAT_EQ(copy->amount(), 7) << keyword;
    // The amount is copied by value into settings of the copy's own. With a shared settings
    // object, changing the copy would change its source too.
    EXPECT_NE(copy->settings(), byShort->settings()) << keyword;
    const bool plainCopy = keyword == "do_nothing" || keyword == "random_eyes";
    // Copies of these two kinds have the base type itself, and copies of the others must have a
    // derived type.
    EXPECT_EQ(typeid(*copy) == typeid(ScriptedAnimation), plainCopy) << keyword;
  }
}

// One row of the table. An empty optional states that the kind must leave that property
// unaffected; scale is the exception and is simply not checked when empty.
struct KindCase {
  const char* keyword;
  std::function<void(ScriptedAnimation&)> configure;
  float seconds;  // progress = seconds (the speed equals the modifier)
  std::optional<engine::Vector2> position = {};
  std::optional<engine::Vector2> scale = {};
  std::optional<float> rotation = {};
  std::optional<float> alpha = {};
  std::optional<float> mask = {};
  std::optional<int> frame = {};
};

// Sets the amount, direction, scale and inversion on every call, so a row doesn't depend on the
// fixture's values for them. The anchor is not included, so rows that need one set it themselves.
void Settings(ScriptedAnimation& a, float amount, engine::Vector2 direction = {0, 0}, engine::Vector2 scale = {0, 0},
              bool invert = false) {
  a.SetAmount(amount);
  a.SetDirection(direction);
  a.SetScale(scale);
  a.SetInverted(invert);
}

// Fills the position or scale place in a row so that a later field can be given.
const std::optional<engine::Vector2> kNone;

TEST_F(KindTest, EveryKindWritesItsOffsetsAtFixedTimes) {
  // The decay of "bounce" at 0.5 s. From a full offset of 2 at the start it comes to 2 x 0.6065 x
  // 0.7071, about 0.858.
  const float e05 = std::exp(-0.5f);
  // Some rows traced: "jump" moves the object by half the size it loses, so a height of 1 at scale
  // offset -0.375 shifts by -0.1875, and a width of 2 at -0.25 shifts by 0.25. "slide_curved" is
  // straight at amount 50 and bows by 2 to opposite sides at 38 and 62. "slide_float" covers its 4
  // units by half time with 1/6 on top, which is gone at the end. "swing_around" with its anchor
  // one unit below turns (0, 1) by 90 degrees to (-1, 0), which lies at (-1, -1) from the start.
  const std::vector<KindCase> cases = {
      {"_pulsate", [](auto& a) { Settings(a, 3, {1, 2}, {0.1f, 0.1f}); }, 0.5f, {{0.5f, 1}}, {{0.03f, 0.03f}}},
      {"_pulsate", [](auto& a) { Settings(a, 3, {0, 0}, {0.1f, 0.1f}); }, 1, {{0, 0}}, {{0.06f, 0.06f}}},
      {"blink", [](auto& a) { Settings(a, 50); }, 0.5f, kNone, kNone, {}, 1.0f},
      {"blink", [](auto& a) { Settings(a, 50); }, 0.75f, kNone, kNone, {}, 0.0f},
      {"bounce", [](auto& a) { Settings(a, 50, {0, 2}, {1, 1}); }, 0, {{0, 2}}, {{1, 1}}},
      {"bounce", [=](auto& a) { Settings(a, 50, {0, 2}, {1, 1}); }, 0.5f, {{0, 2 * e05 * 0.70710677f}}},
      {"change_frame", [](auto& a) { Settings(a, 50); }, 0.5f, kNone, kNone, {}, {}, {}, 1},
      {"do_nothing", [](auto& a) { Settings(a, 50, {1, 1}, {1, 1}); }, 0.5f},
      {"fade", [](auto& a) { Settings(a, 100); }, 0.25f, kNone, kNone, {}, 0.75f},
      {"fade", [](auto& a) { Settings(a, 100, {0, 0}, {0, 0}, true); }, 0.25f, kNone, kNone, {}, 0.25f},
      {"fade", [](auto& a) { Settings(a, 80, {0, 0}, {0, 0}, true); }, 1, kNone, kNone, {}, 0.8f},
      {"fill", [](auto& a) { Settings(a, 50); }, 0.375f, kNone, kNone, {}, {}, 0.375f},
      {"hide", [](auto& a) { Settings(a, 50); }, 0, kNone, kNone, {}, 0.0f},
      {"hide", [](auto& a) { Settings(a, 50, {0, 0}, {0, 0}, true); }, 0, kNone, kNone, {}, 1.0f},
      {"interact_eyes", [](auto& a) { Settings(a, 50); }, 0.5f, {{0, 0}}},
      {"jump", [](auto& a) { Settings(a, 100, {0, 1}); }, 0.375f, {{0, -0.1875f}}, {{0, -0.375f}}},
      {"jump", [](auto& a) { Settings(a, 100, {-1, 0}); }, 0.25f, {{0.25f, 0}}, {{-0.25f, 0}}},
      {"jump", [](auto& a) { Settings(a, 100, {0, 1}); }, 0.5f, {{0, -0.1f}}, {{0, -0.2f}}},
      {"jump", [](auto& a) { Settings(a, 100, {0, 1}); }, 0.8125f, {{0, 0.74095113f}}, {{0, -0.0125f}}},
      {"random_eyes", [](auto& a) { Settings(a, 50, {1, 1}, {1, 1}); }, 0.5f},
      {"random_fly", [](auto& a) { Settings(a, 50, {2, 0}, {3, 3}); }, 0.5f, {{1, 0}}, kNone, 0.0f},
      {"random_frame", [](auto& a) { Settings(a, 50); }, 0.5f, kNone, kNone, {}, {}, {}, 1},
      {"rotate", [](auto& a) { Settings(a, 100, {1, 0}); }, 0.5f, {{2, 0}}, kNone, -180.0f},
      {"rotate", [](auto& a) { Settings(a, 100, {1, 0}); }, 1, {{0, 0}}, kNone, -360.0f},
      {"rotate", [](auto& a) { Settings(a, 50, {0, 0}, {0, 0}, true); }, 0.25f, {{0, 0}}, kNone, 135.0f},
      {"scale", [](auto& a) { Settings(a, 0, {2, 0}, {-1, -1}); }, 0.5f, {{1, 0}}, {{-0.5f, -0.5f}}, {}, 1.0f},
      {"scale", [](auto& a) { Settings(a, 0, {2, 0}, {-1, -1}); }, 1, {{2, 0}}, {{-1, -1}}, {}, 0.0f},
      {"scale", [](auto& a) { Settings(a, 25, {0, 4}); }, 0.5f, {{0, 1}}, {{0, 0}}, {}, 1.0f},
      {"slideCycle", [](auto& a) { Settings(a, 50, {2, 0}); }, 0.5f, {{0.5f, 0}}},
      {"slide_curved", [](auto& a) { Settings(a, 50, {4, 0}); }, 0.5f, {{2, 0}}},
      {"slide_curved", [](auto& a) { Settings(a, 38, {4, 0}); }, 0.5f, {{2, 2}}},
      {"slide_curved", [](auto& a) { Settings(a, 62, {4, 0}); }, 0.5f, {{2, -2}}},
      {"slide_float", [](auto& a) { Settings(a, 50, {4, 0}); }, 0.25f, {{2 + 1.0f / 6, 0}}},
      {"slide_float", [](auto& a) { Settings(a, 50, {4, 0}); }, 0.5f, {{4 + 1.0f / 6, 0}}},
      {"slide_float", [](auto& a) { Settings(a, 50, {4, 0}); }, 1, {{4, 0}}},
      {"slide_masked", [](auto& a) { Settings(a, 50); }, 0.25f, kNone, kNone, {}, {}, 0.25f},
      {"slide_scene", [](auto& a) { Settings(a, 5, {2, 0}); }, 0, {{0, 0}}},
      {"slide_scene", [](auto& a) { Settings(a, 5, {2, 0}); }, 0.25f, {{1, 0.70710677f}}},
      {"slide_wavy", [](auto& a) { Settings(a, 2.5f, {0, 3}); }, 1, {{-1, 3}}},
      {"smoke", [](auto& a) { Settings(a, 100, {0, 2}, {1, 1}); }, 0, {{0, 0}}, {{0, 0}}, {}, 0.0f},
      {"smoke", [](auto& a) { Settings(a, 100, {0, 2}, {1, 1}); }, 0.5f, {{0, 1}}, {{0.5f, 0.5f}}, {}, 0.70710677f},
      {"swing", [](auto& a) { Settings(a, 50); }, 0, {{0, 0}}, kNone, -90.0f},
      {"swing", [](auto& a) { Settings(a, 50); }, 0.5f, {{0, 0}}, kNone, 0.0f},
      {"swing", [](auto& a) { Settings(a, 50); }, 1, {{0, 0}}, kNone, 90.0f},
      {"swing", [](auto& a) { Settings(a, 50, {0, 1}); }, 0.5f, {{0, 2}}, kNone, 0.0f},
      {"swing_around", [](auto& a) { Settings(a, 50); a.SetAnchor({0, -1}); }, 1, {{-1, -1}}, kNone, 90.0f},
      {"swing_around", [](auto& a) { Settings(a, 50); a.SetAnchor({0, -1}); }, 0.5f, {{0, 0}}, kNone, 0.0f},
      {"swing_around", [](auto& a) { Settings(a, 50, {1, 0}); }, 0.5f, {{2, 0}}, kNone, 0.0f},
      {"swing_around_axis", [](auto& a) { Settings(a, 50, {1, 0}); }, 0.5f, {{2, 0}}, kNone, 0.0f},
      {"swing_around_axis", [](auto& a) { Settings(a, 50); a.SetAnchor({0, -1}); }, 1, {{-1, -1}}, kNone, 90.0f},
      {"wave", [](auto& a) { Settings(a, 10, {0, 1}); }, 0.25f, {{0, 1}}},
      {"wave", [](auto& a) { Settings(a, -10, {0, 1}); }, 0.5f, {{0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keyword) + " at " + std::to_string(c.seconds) + " s");
    // A new instance for every row, so no pose, progress or setting carries over from the row
    // before.
    auto a = Kind(c.keyword);
    ASSERT_NE(a, nullptr);
    c.configure(*a);
    // Has to follow configure: kinds read their settings when they are bound and posed, as the
    // inverted fade does at the end of this file.
    Run(*a, c.seconds);
    const AnimationFrame& f = *a->progress();
    // Compares the flag in both directions, so a kind that writes a position no row asks for fails
    // as well.
    EXPECT_EQ(f.PropertyIsAffected(P::POSITION), c.position.has_value());
    if (c.position) {
      EXPECT_NEAR(f.position().x, c.position->x, 1e-4f);
      EXPECT_NEAR(f.position().y, c.position->y, 1e-4f);
      // Directions have two components, so the depth offset must stay exactly 0.
      EXPECT_EQ(f.position().z, 0);
    }
    // Looser than the other properties: "bounce" at 0.5 s lists no scale although it writes one,
    // as its row at 0 s shows.
    if (c.scale) {
      EXPECT_TRUE(f.PropertyIsAffected(P::SCALE));
      EXPECT_NEAR(f.scale().x, c.scale->x, 1e-4f);
      EXPECT_NEAR(f.scale().y, c.scale->y, 1e-4f);
    }
    EXPECT_EQ(f.PropertyIsAffected(P::ROTATION), c.rotation.has_value());
    if (c.rotation) { EXPECT_NEAR(f.rotation(), *c.rotation, 1e-3f); }
    EXPECT_EQ(f.PropertyIsAffected(P::ALPHA), c.alpha.has_value());
    if (c.alpha) { EXPECT_NEAR(f.alpha(), *c.alpha, 1e-4f); }
    EXPECT_EQ(f.PropertyIsAffected(P::MASK), c.mask.has_value());
    if (c.mask) { EXPECT_NEAR(f.mask(), *c.mask, 1e-4f); }
    EXPECT_EQ(f.PropertyIsAffected(P::FRAME), c.frame.has_value());
    if (c.frame) { EXPECT_EQ(f.frame(), *c.frame); }
  }
  // Asked once after the loop, since one such message from any of the rows is enough.
  EXPECT_TRUE(LoggedContaining("Animation is not implemented!"));
}

TEST_F(KindTest, CycleLengthFollowsTheModifier) {
  // Default speed 5: m / 5 seconds per cycle.
  for (const auto& [keyword, seconds] : std::vector<std::pair<std::string, float>>{
           {"bounce", 0.4f}, {"blink", 0.1f}, {"fill", 1.2f}, {"slide_wavy", 2.0f}, {"scale", 0.08f}}) {
    // Created directly instead of through Kind, which would replace the default speed. "bounce",
    // for example, has a modifier of 2, and 2 / 5 gives 0.4 s.
    auto a = ScriptedAnimation::Create(ScriptedAnimation::ShortClassName(keyword));
    a->Init(obj->handle(), sprite->HandleAs<engine::Renderer>());
    a->StartPlayback(false);
    int frames = 0;
    // The cap turns a kind that never ends into a failed comparison instead of a hang.
    while (a->isPlaying() && frames < 10000) {
      a->Animate(kDt, false);
      ++frames;
    }
    // A cycle ends on a whole frame, so up to one frame of difference is expected: 0.4 s is 25.6
    // frames and ends on frame 26, at 0.406 s.
    EXPECT_NEAR(frames * kDt, seconds, kDt) << keyword;
  }
}

TEST_F(KindTest, JumpWithoutDirectionOrSizeStaysPut) {
  struct Case {
    engine::Vector2 direction;
    engine::Vector3 worldScale;
  };
  // The first case has no direction to jump in, the second an object of zero world size. Either
  // could bring a division by zero, and the exact comparison with 0 below also fails on NaN.
  for (const Case& c : {Case{{0, 0}, {1, 1, 1}}, Case{{0, 1}, {0, 0, 1}}}) {
    // Set before the kind is made and run, so that the size it works with is already this one.
    obj->transform().SetLocalScale(c.worldScale);
    // One time in the squash, one near its end and one in the air, so that each part of the jump
    // is covered.
    for (float t : {0.2f, 0.5f, 0.8f}) {
      auto a = Kind("jump");
      a->SetAmount(100);
      a->SetDirection(c.direction);
      Run(*a, t);
      EXPECT_EQ(a->progress()->position(), engine::Vector3(0, 0, 0)) << t;
      EXPECT_EQ(a->progress()->scale(), engine::Vector3(0, 0, 0)) << t;
    }
  }
}

TEST_F(KindTest, SlideFloatWithoutSpeedHasNoOvershoot) {
  auto a = Kind("slide_float");
  a->SetDirection({4, 0});
  a->SetSpeed(0);
  Run(*a, 0);
  // At speed 0 time moves nothing, so the progress is set by hand and the pose written with a zero
  // step. A quarter of the way gives 4 x 0.25 x 2 = 2, without the extra 1/6 the table expects at
  // the same point.
  a->progress()->SetCompleted(0.25f);
  a->PlayCurrentFrame(0);
  EXPECT_EQ(a->progress()->position(), engine::Vector3(2, 0, 0));
}

TEST_F(KindTest, FadeInvertedHoldsFullAlphaAtTheEnd) {
  // Speed 1.2: fades in over 1 / 1.2 s and holds.
  auto a = ScriptedAnimation::Create("Kestrova.ScriptedAnimations.Animation_fade");
  // The settings go in before Init, which writes the first pose from them; that is why the alpha
  // is 0 before playback has started.
  a->SetSettings(std::make_shared<AnimationSettings>("fade", "interactive_ani", 1.2f, 100.0f, 1.0f, 0.0f, false, false,
                                                     true, false, false, false, engine::Vector2(0, 0),
                                                     engine::Vector2(0, 0), engine::Vector2(0, 0)));
  a->Init(obj->handle(), sprite->HandleAs<engine::Renderer>());
  EXPECT_EQ(a->progress()->alpha(), 0) << "posed transparent at binding";
  a->StartPlayback(true);
  Step(*a, 0.5f);
  // 0.5 s x 1.2 = 0.6. After the second half the product is 1.2, past the end, and the alpha is
  // held at 1.
  EXPECT_NEAR(a->progress()->alpha(), 0.6f, 1e-3f);
  Step(*a, 0.5f);
  EXPECT_TRUE(a->isFinished());
  EXPECT_FLOAT_EQ(a->progress()->alpha(), 1);
}

}  // namespace
}  // namespace Kestrova::ScriptedAnimations
