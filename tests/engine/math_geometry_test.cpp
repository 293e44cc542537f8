/*
 * Checks angles and length helpers of the vector types, then the edge rules of Rect and Bounds.
 * The two shapes differ at their borders: Rect leaves out its maximum edges, while Bounds counts
 * its own corner and touching boxes.
 */
#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "math_expect.h"

namespace engine {
namespace {

using testing::ExpectNear;

// The signed angle turns negative clockwise, and a zero-length vector gives 0 instead of NaN.
TEST(VectorTest, AnglesAreSignedCounterClockwise) {
    const struct {
        Vector2 from, to;
        float angle, signedAngle;
    } cases[] = {
        {{1, 0}, {0, 1}, 90, 90},   {{1, 0}, {0, -1}, 90, -90}, {{1, 0}, {-1, 0}, 180, 180},
        {{2, 0}, {3, 3}, 45, 45},   {{0, 0}, {1, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f);
    }
    // The axis decides the sign: the same turn from x to y is +90 about Forward and -90 about
    // Back.
    EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 1, 0}, Vector3::Forward()), 90, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 1, 0}, Vector3::Back()), -90, 1e-3f);
    EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
}

TEST(VectorTest, LengthLimitingHelpers) {
    // (3,4) has length 5, so one unit along it is (0.6, 0.8). A step of 10 stops at the target.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 1), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10), Vector2(3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 10}, 2), Vector3(0, 0, 2));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 1}, 2), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3(0, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 2}, 5), Vector2(2, 2));
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    // 2D and 3D convert through the z = 0 plane.
    Vector3 v = Vector2(1, 2);
    EXPECT_EQ(v, Vector3(1, 2, 0));
    Vector2 back = Vector3(1, 2, 9);
    EXPECT_EQ(back, Vector2(1, 2));
    // Limits how loose vector comparison may be: a difference of 1e-4 has to count as unequal.
    EXPECT_NE(Vector2(0, 0), Vector2(0, 1e-4f));
}

TEST(RectTest, ContainsIsHalfOpenAndOverlapsNeedsArea) {
    Rect r = Rect::MinMaxRect(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({9.99f, 4.99f}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_FALSE(r.Contains({-0.01f, 2}));
    EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));  // touching edges only
    EXPECT_EQ(r.center(), Vector2(5, 2.5f));
    // Moves the left edge alone, so the width shrinks from 10 to 8. Centering at the origin then
    // puts the minimum at (-8/2, -5/2).
    r.SetXMin(2);
    EXPECT_FLOAT_EQ(r.xMax(), 10);
    EXPECT_FLOAT_EQ(r.width, 8);
    r.SetCenter({0, 0});
    EXPECT_EQ(r.min(), Vector2(-4, -2.5f));
}

TEST(BoundsTest, EncapsulateExpandAndIntersect) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3(3, -1, 0));
    ExpectNear(b.min(), {-1, -1, -1});
    ExpectNear(b.max(), {3, 1, 1});
    // This box spans 4.5 to 5.5 in y, which raises the maximum y to 5.5.
    b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    ExpectNear(b.max(), {3, 5.5f, 1});
    // The amount is added to the full size, not to each side: (4, 6.5, 2) becomes (6, 8.5, 4).
    b.Expand(2);
    ExpectNear(b.size(), {6, 8.5f, 4});
    EXPECT_TRUE(b.Contains(b.max()));
    EXPECT_FALSE(b.Contains({0, 0, 3.01f}));
    // x now spans -2 to 4. The first box starts exactly at 4 and counts; the second starts at 5.5
    // and does not.
    EXPECT_TRUE(b.Intersects(Bounds({5, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({6, 0, 0}, {1, 1, 1})));
}

}  // namespace
}  // namespace engine
