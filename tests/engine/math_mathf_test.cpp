/*
 * Table-driven checks of the scalar helpers, centered on the inputs where simple formulas go
 * wrong: exact halves, angles that cross 0, negative values, equal range ends and ties between
 * powers of two.
 */
#include <gtest/gtest.h>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Exact ties go to the even neighbor, so both 1.5 and 2.5 give 2. The rows 2.4999 and 2.5001 show
// that anything off the tie rounds normally.
TEST(MathfTest, RoundToIntSendsHalvesToEven) {
    const struct {
        float in;
        int out;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                 {2.4999f, 2}, {2.5001f, 3}, {-2.5001f, -3}, {7.0f, 7}, {-7.0f, -7}};
    for (const auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
}

// From 350 to 10 the raw difference is -340, and adding 360 gives 20. A half turn is reported as
// +180, not -180.
TEST(MathfTest, DeltaAngleIsShortestSignedDifference) {
    const struct {
        float from, to, delta;
    } cases[] = {{0, 90, 90},     {350, 10, 20},   {10, 350, -20}, {0, 180, 180},
                 {0, 190, -170},  {720, 10, 10},   {-30, 30, 60},  {1080, -1080, 0}};
    for (const auto& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.delta, 1e-3f) << c.from << "->" << c.to;
}

TEST(MathfTest, AngleStepsWrapThroughZero) {
    const struct {
        float from, to, maxDelta, expected;
    } cases[] = {
        {350, 10, 5, 355}, {10, 350, 5, 5}, {350, 10, 30, 10}, {0, 270, 45, -45}, {90, 90, 10, 90},
    };
    // Results are compared through DeltaAngle, because -45 and 315 are equally good answers for
    // the same direction.
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(Mathf::MoveTowardsAngle(c.from, c.to, c.maxDelta), c.expected), 0.0f, 1e-3f)
            << c.from << "->" << c.to;
    // The short way from 350 to 30 is +40; half of it leads to 370, the same direction as 10.
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(350, 30, 0.5f), 10), 0.0f, 1e-3f);
}

TEST(MathfTest, RepeatAndPingPongHandleNegativeInput) {
    // The result stays in the range from 0 up to the length: -1 + 3 = 2, where std::fmod would
    // give -1.
    EXPECT_NEAR(Mathf::Repeat(-1, 3), 2, 1e-6f);
    EXPECT_NEAR(Mathf::Repeat(7, 3), 1, 1e-6f);
    // With length 2 the value climbs to 2 and falls back, so 3.5 gives 4 - 3.5 = 0.5.
    EXPECT_NEAR(Mathf::PingPong(3.5f, 2), 0.5f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(-0.5f, 2), 0.5f, 1e-6f);
}

TEST(MathfTest, InterpolationClampsWhereItShould) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Equal range ends would mean a division by zero; the result is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -2, 3), -2);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the range 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    // Zero counts as positive.
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfTest, PowersOfTwo) {
    const struct {
        int in, next, closest;
        bool isPow;
    } cases[] = {{1, 1, 1, true},   {2, 2, 2, true},     {3, 4, 4, false},   {5, 8, 4, false},
                 {6, 8, 8, false},  {7, 8, 8, false},    {64, 64, 64, true}, {65, 128, 64, false},
                 {0, 1, 1, false},  {1000, 1024, 1024, false}};
    // For the closest power, 6 lies midway between 4 and 8 and goes up, while 5 goes down to 4.
    // Zero gives 1 for both.
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPow) << c.in;
    }
}

}  // namespace
}  // namespace engine
