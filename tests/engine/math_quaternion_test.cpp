/*
 * Checks rotations in degrees: the order in which Euler angles apply, products and inverses,
 * conversion back to angles, rotation about z, and interpolation. Rotations are compared with
 * ExpectSameRotation, since q and -q turn vectors alike. Angles are compared through DeltaAngle,
 * so that values just below 360 match 0.
 */
#include <gtest/gtest.h>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "math_expect.h"

namespace engine {
namespace {

using testing::ExpectNear;
using testing::ExpectSameRotation;

struct RotateCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// For euler (0, 90, 90) and input (0,1,0), z first gives (-1,0,0) and y then gives (0,0,1). In the
// reverse order y would leave the vector alone and z would end at (-1,0,0).
TEST(QuaternionTest, EulerRotatesVectorsInZThenXThenYOrder) {
    const RotateCase cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -90}, {1, 0, 0}, {0, -1, 0}},
        {{0, 0, 180}, {0, 1, 0}, {0, -1, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        // z first: (1,0,0) -> (0,1,0); then x 90: (0,1,0) -> (0,0,1); then y 90: (0,0,1) -> (1,0,0).
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        // These separate z-then-y from y-then-z.
        {{0, 90, 90}, {0, 0, 1}, {1, 0, 0}},
        {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}},
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(QuaternionTest, ProductAppliesRightOperandFirst) {
    Quaternion a = Quaternion::AngleAxis(90, Vector3::Up());
    Quaternion b = Quaternion::AngleAxis(90, Vector3::Forward());
    Vector3 v{1, 0, 0};
    // This vector tells the two orders apart: b first gives (0,1,0), which a leaves in place,
    // whereas a first would give (0,0,-1), which b leaves in place.
    ExpectNear((a * b) * v, a * (b * v));
    ExpectNear(Quaternion::Inverse(a * b) * ((a * b) * v), v);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {
        {0, 0, 0}, {10, 20, 30}, {350, 10, 200}, {45, 300, 0}, {80, 170, 260},
        {0, 0, 90}, {0, 0, 270}, {0, 0, 359.5f}, {90, 30, 0}, {270, 45, 0},
    };
    // With x at 90 or 270, the y and z turns share one axis, so many angle pairs describe the same
    // rotation. Those rows check only the rotation and the range, not the separate angles.
    for (const auto& e : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << e.x << "," << e.y << "," << e.z);
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Each angle has to lie in [0, 360), even where the input was on the edge.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(back), q);
        // Away from the poles the angles themselves come back.
        if (std::fabs(Mathf::DeltaAngle(e.x, 90)) > 1 && std::fabs(Mathf::DeltaAngle(e.x, 270)) > 1) {
            // DeltaAngle accepts a result such as 359.9999 where the input was 0.
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(Mathf::DeltaAngle(back[i], e[i]), 0.0f, 1e-3f);
        }
    }
}

TEST(QuaternionTest, PlanarRotationMatchesEulerZAndWrapsZAngle) {
    const struct {
        float degrees;
        float zAngle;
    } cases[] = {{0, 0}, {45, 45}, {90, 90}, {180, 180}, {-90, 270}, {450, 90}, {-720, 0}};
    // ZAngle reports the wrapped angle: -90 comes back as 270, 450 as 90 and -720 as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        Quaternion q = Quaternion::FromZ(c.degrees);
        ExpectSameRotation(q, Quaternion::Euler(0, 0, c.degrees));
        EXPECT_NEAR(Mathf::DeltaAngle(q.ZAngle(), c.zAngle), 0.0f, 1e-3f);
        EXPECT_GE(q.ZAngle(), 0.0f);
        EXPECT_LT(q.ZAngle(), 360.0f);
    }
}

TEST(QuaternionTest, SlerpMidpointsAndShortestPath) {
    const struct {
        float from, to, t, expected;
    } cases[] = {
        {0, 90, 0.5f, 45},
        {0, 90, 0.25f, 22.5f},
        {0, 90, 2.0f, 90},     // clamped
        {0, 90, -1.0f, 0},     // clamped
        {350, 10, 0.5f, 0},    // the short way through 0, not through 180
        {10, 350, 0.5f, 0},
        {0, 170, 0.5f, 85},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " @ " << c.t);
        // From 350 to 10, the half angles 175 and 5 give a dot product of cos 170, which is
        // negative. One end then has to be negated, or the path would run the long way through
        // 180.
        Quaternion q = Quaternion::Slerp(Quaternion::FromZ(c.from), Quaternion::FromZ(c.to), c.t);
        ExpectSameRotation(q, Quaternion::FromZ(c.expected));
    }
    // Without clamping, t = 1.5 goes past the end: 1.5 * 40 = 60.
    Quaternion q = Quaternion::SlerpUnclamped(Quaternion::FromZ(0), Quaternion::FromZ(40), 1.5f);
    ExpectSameRotation(q, Quaternion::FromZ(60));
}

TEST(QuaternionTest, AngleAndRotateTowards) {
    Quaternion a = Quaternion::Euler(0, 0, 10);
    Quaternion b = Quaternion::Euler(0, 0, 100);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, a), 0.0f, 1e-3f);
    // A step of 30 from 10 ends at 40. The step of 500 is larger than the 90 between a and b, so
    // it stops at b without overshooting.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::FromZ(40));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 500), b);
}

}  // namespace
}  // namespace engine
