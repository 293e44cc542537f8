/*
 * Builds, combines, applies and inverts 4x4 transforms. Translation sits in the last column, so it
 * reaches points through w = 1 and leaves directions alone. TRS and the other builders except Zero
 * and Ortho keep the bottom row at 0, 0, 0, 1 as Ortho does too, which is what lets
 * MultiplyPoint3x4 skip the divide. Determinant and Inverse share one scheme of 2x2 minors from
 * the upper and lower row pairs.
 */
#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

// 4x4 matrix stored column-major: element (row, col) is m[col * 4 + row]. Points are column vectors,
// so A * B applies B first.
struct Matrix4x4 {
    // A default matrix is all zeros, not the identity.
    float m[16] = {0.0f};

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4x4 Zero() { return {}; }
    static Matrix4x4 Identity() {
        Matrix4x4 r;
        r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1.0f;
        return r;
    }

    static Matrix4x4 Translate(const Vector3& v) {
        Matrix4x4 r = Identity();
        r(0, 3) = v.x;
        r(1, 3) = v.y;
        r(2, 3) = v.z;
        return r;
    }
    static Matrix4x4 Scale(const Vector3& s) {
        Matrix4x4 r;
        r(0, 0) = s.x;
        r(1, 1) = s.y;
        r(2, 2) = s.z;
        // The matrix starts from zero, so without this a transformed point would get w = 0.
        r(3, 3) = 1.0f;
        return r;
    }
    static Matrix4x4 Rotate(const Quaternion& rotation) {
        // The formulas below hold only for unit quaternions; other lengths would add scaling or
        // skew.
        Quaternion q = rotation.Normalized();
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Matrix4x4 r = Identity();
        // Each column is where one axis ends up. For 90 degrees about z, zz and wz are both 0.5,
        // so column 0 becomes (0, 1, 0): x turns into y.
        r(0, 0) = 1.0f - 2.0f * (yy + zz);
        r(0, 1) = 2.0f * (xy - wz);
        r(0, 2) = 2.0f * (xz + wy);
        r(1, 0) = 2.0f * (xy + wz);
        r(1, 1) = 1.0f - 2.0f * (xx + zz);
        r(1, 2) = 2.0f * (yz - wx);
        r(2, 0) = 2.0f * (xz - wy);
        r(2, 1) = 2.0f * (yz + wx);
        r(2, 2) = 1.0f - 2.0f * (xx + yy);
        return r;
    }
    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
        Matrix4x4 r = Rotate(rot);
        // Scaling the columns gives Rotate * Scale without a full matrix product. Writing the last
        // column afterwards puts the translation in front, so the position is neither rotated nor
        // scaled.
        for (int row = 0; row < 3; ++row) {
            r(row, 0) *= scale.x;
            r(row, 1) *= scale.y;
            r(row, 2) *= scale.z;
        }
        r(0, 3) = pos.x;
        r(1, 3) = pos.y;
        r(2, 3) = pos.z;
        return r;
    }

    // Orthographic projection mapping the box to the [-1, 1] cube.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        Matrix4x4 r = Identity();
        // Each pair of limits must differ, or this divides by zero. With left 0 and right 800 the
        // scale is 0.0025 and the offset -1, so x = 0 maps to -1 and x = 800 to 1.
        r(0, 0) = 2.0f / (right - left);
        r(1, 1) = 2.0f / (top - bottom);
        // The minus sign is for a view looking down negative z: z = -zNear maps to -1 and z =
        // -zFar to 1.
        r(2, 2) = -2.0f / (zFar - zNear);
        r(0, 3) = -(right + left) / (right - left);
        r(1, 3) = -(top + bottom) / (top - bottom);
        r(2, 3) = -(zFar + zNear) / (zFar - zNear);
        return r;
    }

    Matrix4x4 operator*(const Matrix4x4& o) const {
        // The product is built in a separate matrix, so assigning it back to either operand works.
        Matrix4x4 r;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, col);
                r(row, col) = sum;
            }
        return r;
    }
    Vector4 operator*(const Vector4& v) const {
        Vector4 r;
        for (int row = 0; row < 4; ++row)
            r[row] = (*this)(row, 0) * v.x + (*this)(row, 1) * v.y + (*this)(row, 2) * v.z + (*this)(row, 3) * v.w;
        return r;
    }

    bool operator==(const Matrix4x4& o) const {
        // Comparison is exact, so matrices that reach the same transform by different sums may
        // compare unequal.
        for (int i = 0; i < 16; ++i)
            if (m[i] != o.m[i]) return false;
        return true;
    }
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    // Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const {
        Vector4 r = *this * Vector4(p, 1.0f);
        // With w = 0 the point has no finite image; x, y and z are then returned undivided.
        float invW = r.w != 0.0f ? 1.0f / r.w : 1.0f;
        return {r.x * invW, r.y * invW, r.z * invW};
    }
    // Affine transform of a point (ignores the bottom row).
    Vector3 MultiplyPoint3x4(const Vector3& p) const {
        // Gives the same result as MultiplyPoint when the bottom row is 0, 0, 0, 1, with less
        // work. A perspective matrix needs MultiplyPoint.
        const Matrix4x4& a = *this;
        return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
                a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
                a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
    }
    // Transforms a direction (no translation).
    Vector3 MultiplyVector(const Vector3& v) const {
        // Scale still applies, so a unit vector may not come back with length 1.
        const Matrix4x4& a = *this;
        return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
                a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
                a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
    }

    Vector3 GetPosition() const { return {(*this)(0, 3), (*this)(1, 3), (*this)(2, 3)}; }
    // A column is four adjacent floats, while a row takes every fourth one. Indices are not
    // checked and must be 0 to 3.
    Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    Vector4 GetRow(int row) const { return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)}; }
    void SetColumn(int col, const Vector4& v) {
        for (int i = 0; i < 4; ++i) m[col * 4 + i] = v[i];
    }

    Matrix4x4 Transpose() const {
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
        return r;
    }

    float Determinant() const {
        const Matrix4x4& a = *this;
        // s0 to s5 are the 2x2 minors of rows 0 and 1 for column pairs 01, 02, 03, 12, 13 and 23.
        // c0 to c5 are those of rows 2 and 3 in the same order.
        float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
        float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
        float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
        float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
        float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
        float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
        float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
        float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
        float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
        float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
        float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
        float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
        // Each minor is multiplied by the one that uses the other two columns, so the indices add
        // up to 5. For Scale with (2, 3, 4), s0 = 6 and c5 = 4 give 24, and the other terms
        // vanish.
        return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    }

    // General inverse via 2x2 sub-determinants (Laplace expansion). A singular matrix gives Zero().
    Matrix4x4 Inverse() const {
        const Matrix4x4& a = *this;
        // The same minors as in Determinant, kept here because the entries below reuse them. A
        // change to their order or signs must be made in both places.
        float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
        float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
        float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
        float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
        float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
        float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
        float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
        float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
        float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
        float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
        float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
        float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
        float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
        // Only an exact zero counts as singular; a tiny determinant goes on and can give very
        // large entries.
        if (det == 0.0f) return Zero();
        float inv = 1.0f / det;
        Matrix4x4 r;
        // Each entry is a signed 3x3 cofactor with row and column swapped, divided by the
        // determinant. Columns 0 and 1 use the c minors, columns 2 and 3 the s minors, and signs
        // alternate like a chessboard. For Scale with (2, 3, 4) this entry is 3 * 4 / 24 = 0.5.
        r(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * inv;
        r(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * inv;
        r(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * inv;
        r(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * inv;
        r(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * inv;
        r(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * inv;
        r(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * inv;
        r(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * inv;
        r(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * inv;
        r(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * inv;
        r(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * inv;
        r(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * inv;
        // For an affine matrix c0, c1 and c3 are zero, so this row comes out as 0, 0, 0, 1 apart
        // from rounding.
        r(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * inv;
        r(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * inv;
        r(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * inv;
        r(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * inv;
        return r;
    }
};

}  // namespace engine
