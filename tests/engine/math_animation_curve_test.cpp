/*
 * Checks curve values at the keys, between them and beyond both ends, as well as the indices that
 * AddKey returns. Expected values are worked out by hand and compared through one table helper.
 */
#include <gtest/gtest.h>

#include "engine/math/animation_curve.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

struct Sample {
    float time, value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const auto& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "t=" << s.time;
}

// The slope is 10 / 2 = 5, so time 1.5 gives 10 + 0.5 * 5 = 12.5.
TEST(AnimationCurveTest, LinearIsStraightAndClampsOutside) {
    ExpectSamples(AnimationCurve::Linear(1, 10, 3, 20),
                  {{1, 10}, {3, 20}, {2, 15}, {1.5f, 12.5f}, {0, 10}, {-100, 10}, {4, 20}, {100, 20}});
}

// Time 0.5 in the interval 0..2 is s = 0.25, and 3 * 0.0625 - 2 * 0.015625 = 0.15625, scaled by
// the value range 4.
TEST(AnimationCurveTest, EaseInOutIsSmoothStepBetweenKeys) {
    // Flat tangents give 3s^2 - 2s^3.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 2, 4),
                  {{0, 0}, {2, 4}, {1, 2}, {0.5f, 4 * 0.15625f}, {1.5f, 4 * 0.84375f}, {-1, 0}, {3, 4}});
}

TEST(AnimationCurveTest, TangentsScaleWithTheInterval) {
    // A linear ramp expressed with slope tangents stays linear over any interval length.
    AnimationCurve curve;
    // Tangents are slopes per unit of time, here 5 / 10 = 0.5.
    curve.AddKey(Keyframe(0, 0, 0.5f, 0.5f));
    curve.AddKey(Keyframe(10, 5, 0.5f, 0.5f));
    ExpectSamples(curve, {{2.5f, 1.25f}, {5, 2.5f}, {7.5f, 3.75f}});
}

TEST(AnimationCurveTest, AddKeyKeepsOrderAndRejectsDuplicateTimes) {
    AnimationCurve curve;
    // An empty curve evaluates to 0, and a single key holds its value on both sides.
    EXPECT_EQ(curve.Evaluate(1), 0.0f);
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.Evaluate(-5), 20.0f);
    EXPECT_EQ(curve.Evaluate(5), 20.0f);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 5), 1);
    // A taken time returns -1 and changes nothing: the key at 1 keeps the value 5.
    EXPECT_EQ(curve.AddKey(1, 7), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys[0].time, 0);
    EXPECT_EQ(curve.keys[1].time, 1);
    EXPECT_EQ(curve.keys[2].time, 2);
    // Zero tangents: each key is hit exactly and the segments meet there.
    ExpectSamples(curve, {{0, 0}, {1, 5}, {2, 20}, {0.5f, 2.5f}, {1.5f, 12.5f}});
}

TEST(AnimationCurveTest, ConstantAndStepped) {
    ExpectSamples(AnimationCurve::Constant(0, 1, 7), {{-1, 7}, {0, 7}, {0.5f, 7}, {2, 7}});
    // An infinite tangent holds the left value until the next key's time is reached.
    AnimationCurve step{Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 2, Mathf::Infinity, 0)};
    ExpectSamples(step, {{0.99f, 1}, {1, 2}});
}

}  // namespace
}  // namespace engine
