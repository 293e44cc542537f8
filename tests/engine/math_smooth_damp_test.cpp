/*
 * Steps the damped smoothing functions for scalars, 2D and 3D vectors and angles the way a frame
 * loop would, and checks the path as well as the end. The velocity argument is both read and
 * written by the functions, so the same variable has to go back in on the next step. One table of
 * moves feeds the scalar and the vector convergence tests, and the remaining tests use values of
 * their own.
 */
#include <gtest/gtest.h>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct DampCase {
    float from, to, smoothTime, maxSpeed;
};

// The rows cover rising, falling, speed-limited and tiny moves. The limited ones need time: 100
// units at 20 a second take at least 5 seconds.
const DampCase kCases[] = {
    {0, 10, 0.3f, Mathf::Infinity},
    {10, -5, 0.1f, Mathf::Infinity},
    {0, 100, 0.5f, 20},
    {-3, 3, 1.0f, 2},
    {5, 5.001f, 0.2f, Mathf::Infinity},
};

TEST(SmoothDampTest, ScalarConvergesWithoutOvershootWithinMaxSpeed) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " maxSpeed " << c.maxSpeed);
        float value = c.from, velocity = 0;
        // Multiplying by the sign lets one comparison serve both directions. Going from 10 to -5,
        // dir is -1, so a value of -4.5 gives (-4.5 + 5) * -1 = -0.5, still short of the target.
        float dir = Mathf::Sign(c.to - c.from);
        // 7200 frames of 1/60 s make 120 seconds, far more than the slowest row needs.
        for (int frame = 0; frame < 60 * 120; ++frame) {
            float next = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, kDt);
            ASSERT_LE((next - c.to) * dir, 1e-6f) << "overshoot at frame " << frame;
            ASSERT_GE((next - value) * dir, -1e-6f) << "moved backwards at frame " << frame;
            // At a limit of 20 a frame may move 0.333 units; the factor 1.001 leaves room for
            // rounding. With an infinite limit this holds for any finite step.
            ASSERT_LE(std::fabs(next - value), c.maxSpeed * kDt * 1.001f) << "too fast at frame " << frame;
            value = next;
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
    }
}

TEST(SmoothDampTest, StepThatWouldPassTheTargetStopsOnIt) {
    // Without damping, these speeds carry the value past a distance of 1 in a single step: 100 *
    // 1/60 is about 1.67, and 20 * 0.25 is 5.
    const struct {
        float from, to, velocity, smoothTime, dt;
    } cases[] = {
        {0, 1, 100, 0.3f, kDt},   // arriving fast
        {1, 0, -100, 0.3f, kDt},
        {0, 1, 20, 0.2f, 0.25f},  // long frame carrying speed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " v " << c.velocity);
        // The call changes the velocity and c is const, so it works on a copy.
        float velocity = c.velocity;
        float next = Mathf::SmoothDamp(c.from, c.to, velocity, c.smoothTime, Mathf::Infinity, c.dt);
        EXPECT_FLOAT_EQ(next, c.to);
        EXPECT_FLOAT_EQ(velocity, 0.0f);

        Vector2 v2{c.velocity, 0};
        Vector2 next2 = Vector2::SmoothDamp({c.from, 0}, {c.to, 0}, v2, c.smoothTime, Mathf::Infinity, c.dt);
        EXPECT_EQ(next2, Vector2(c.to, 0));
        EXPECT_EQ(v2, Vector2::Zero());

        // The move runs along z here, so the component that Vector2 lacks is covered too.
        Vector3 v3{0, 0, c.velocity};
        Vector3 next3 = Vector3::SmoothDamp({0, 0, c.from}, {0, 0, c.to}, v3, c.smoothTime, Mathf::Infinity, c.dt);
        EXPECT_EQ(next3, Vector3(0, 0, c.to));
        EXPECT_EQ(v3, Vector3::Zero());
    }
}

TEST(SmoothDampTest, ScalarReachesTargetInRoughlySmoothTime) {
    float value = 0, velocity = 0;
    // 60 frames are one second, which is four smooth times of 0.25.
    for (int frame = 0; frame < 60; ++frame) value = Mathf::SmoothDamp(value, 1, velocity, 0.25f, Mathf::Infinity, kDt);
    // A critically damped spring covers well over 90% of the way within a few smooth times.
    EXPECT_GT(value, 0.9f);
    EXPECT_LE(value, 1.0f);
}

TEST(SmoothDampTest, VectorsConvergeWithoutOvershootWithinMaxSpeed) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " maxSpeed " << c.maxSpeed);
        // Start and target are both scaled by (1, -0.5, 2), so the move is a straight line about
        // 2.29 times as long as the scalar one.
        Vector3 target{c.to, -c.to * 0.5f, 2 * c.to};
        Vector3 value{c.from, -c.from * 0.5f, 2 * c.from};
        Vector3 velocity;
        Vector2 target2 = target, value2 = value, velocity2;
        Vector3 dir = (target - value).Normalized();
        for (int frame = 0; frame < 60 * 120; ++frame) {
            Vector3 next = Vector3::SmoothDamp(value, target, velocity, c.smoothTime, c.maxSpeed, kDt);
            // The dot product measures how far the value lies beyond the target along the line of
            // travel; it is negative while the value is still on its way.
            ASSERT_LE(Vector3::Dot(next - target, dir), 1e-5f) << "overshoot at frame " << frame;
            ASSERT_LE(Vector3::Distance(next, value), c.maxSpeed * kDt * 1.001f) << "too fast at frame " << frame;
            value = next;
            value2 = Vector2::SmoothDamp(value2, target2, velocity2, c.smoothTime, c.maxSpeed, kDt);
        }
        EXPECT_LT(Vector3::Distance(value, target), 1e-3f);
        EXPECT_LT(Vector2::Distance(value2, target2), 1e-3f);
    }
}

TEST(SmoothDampTest, AngleTakesTheShortWayRound) {
    float angle = 350, velocity = 0;
    float first = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, kDt);
    // The short way from 350 to 10 is 20 degrees up through 360, so the first step has to rise;
    // the long way would fall.
    EXPECT_GT(first, 350.0f);
    for (int frame = 0; frame < 600; ++frame)
        angle = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, kDt);
    // The angle may end near 370 instead of 10, so the difference is taken as a wrapped angle.
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
