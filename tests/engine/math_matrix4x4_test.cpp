/*
 * Checks the 4x4 matrix: its memory layout, inverse, composition of translation, rotation and
 * scale, the perspective divide, the orthographic projection and the transpose. Points are traced
 * by hand through the transforms, so a swapped multiplication order gives a visibly different
 * position.
 */
#include <gtest/gtest.h>

#include "engine/math/matrix4x4.h"
#include "math_expect.h"

namespace engine {
namespace {

using testing::ExpectNear;

void ExpectIdentity(const Matrix4x4& m, float tol = 1e-4f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, tol) << r << "," << c;
}

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // Element (row, column) lies at m[row + 4 * column], so the translation in column 3 fills
    // m[12] to m[14].
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    ExpectNear(t.GetPosition(), {1, 2, 3});
}

TEST(Matrix4x4Test, InverseUndoesTransforms) {
    // The bottom row (0.1, -0.3, 0.4, 2) is not (0, 0, 0, 1), so an inverse that handles only
    // affine matrices would fail on this case.
    Matrix4x4 projective = Matrix4x4::Identity();
    const float values[16] = {2, 0.5f, -1, 0.1f, 1, 3, 0.2f, -0.3f, 0, -2, 1.5f, 0.4f, 4, 1, -3, 2};
    for (int i = 0; i < 16; ++i) projective.m[i] = values[i];
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({3, -4, 5}, Quaternion::Euler(30, 45, 60), {2, 0.5f, 3}),
        Matrix4x4::TRS({-10, 0, 1}, Quaternion::FromZ(135), {-1, 2, 1}),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100),
        projective,
    };
    for (const auto& m : cases) {
        ExpectIdentity(m * m.Inverse());
        ExpectIdentity(m.Inverse() * m);
    }
    // Scaling y by 0 makes the determinant 0. Such a matrix yields the zero matrix instead of
    // infinities or NaN.
    Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(singular.Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslatesAndComposesWithParent) {
    Matrix4x4 child = Matrix4x4::TRS({1, 0, 0}, Quaternion::FromZ(90), {2, 3, 1});
    // (1,1): scale -> (2,3); rotate 90 -> (-3,2); translate -> (-2,2).
    ExpectNear(child.MultiplyPoint3x4({1, 1, 0}), {-2, 2, 0});
    ExpectNear(child.MultiplyPoint({1, 1, 0}), {-2, 2, 0});
    // Directions are scaled and rotated but not translated, so the result is (-3,2) and not
    // (-2,2).
    ExpectNear(child.MultiplyVector({1, 1, 0}), {-3, 2, 0});

    Matrix4x4 parent = Matrix4x4::TRS({10, 20, 0}, Quaternion::FromZ(-90), {0.5f, 0.5f, 1});
    // Parent takes (-2,2): scale -> (-1,1); rotate -90 -> (1,1); translate -> (11,21).
    Matrix4x4 world = parent * child;
    ExpectNear(world.MultiplyPoint3x4({1, 1, 0}), {11, 21, 0});
    ExpectNear(world.Inverse().MultiplyPoint3x4({11, 21, 0}), {1, 1, 0});
    // The world position is the child's own translation (1,0,0) carried through the parent.
    ExpectNear(world.GetPosition(), parent.MultiplyPoint3x4({1, 0, 0}));

    // The rightmost factor acts first, so this product must equal the TRS matrix built above.
    Matrix4x4 split = Matrix4x4::Translate({1, 0, 0}) * Matrix4x4::Rotate(Quaternion::FromZ(90)) *
                      Matrix4x4::Scale({2, 3, 1});
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(split.m[i], child.m[i], 1e-5f);
}

TEST(Matrix4x4Test, MultiplyPointDividesByW) {
    Matrix4x4 m = Matrix4x4::Identity();
    m(3, 2) = 1.0f;  // w = z
    m(3, 3) = 0.0f;
    // Here w = 2, so (4,6,2) becomes (2,3,1). MultiplyPoint3x4 skips the divide and returns the
    // point unchanged.
    ExpectNear(m.MultiplyPoint({4, 6, 2}), {2, 3, 1});
    ExpectNear(m.MultiplyPoint3x4({4, 6, 2}), {4, 6, 2});
}

TEST(Matrix4x4Test, OrthoMapsBoxToUnitCube) {
    Matrix4x4 p = Matrix4x4::Ortho(-8, 8, -4.5f, 4.5f, 0.3f, 1000);
    // The view looks down negative z: the near plane at z = -0.3 maps to -1 and the far plane at
    // -1000 to +1. Halfway between them, -(0.3 + 1000) / 2 = -500.15 maps to 0.
    ExpectNear(p.MultiplyPoint({-8, -4.5f, -0.3f}), {-1, -1, -1});
    ExpectNear(p.MultiplyPoint({8, 4.5f, -1000}), {1, 1, 1}, 1e-3f);
    ExpectNear(p.MultiplyPoint({0, 0, -500.15f}), {0, 0, 0}, 1e-3f);
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1});
    Matrix4x4 t = m.Transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
    EXPECT_EQ(t.Transpose(), m);
}

}  // namespace
}  // namespace engine
