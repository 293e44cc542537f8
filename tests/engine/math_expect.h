/*
 * Tolerance checks shared by math tests. Vectors are compared component by component; rotations
 * through the absolute dot product, which is 1 when two unit quaternions describe the same
 * rotation.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine::testing {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Same rotation, allowing for q and -q.
inline void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float tol = 1e-4f) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, tol)
        << "got (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

}  // namespace engine::testing
