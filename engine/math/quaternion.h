#pragma once

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

// Unit quaternion rotation. Angles are in degrees; a positive angle about z turns +x towards +y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion AngleAxis(float degrees, const Vector3& axis) {
        Vector3 n = axis.Normalized();
        if (n.SqrMagnitude() == 0.0f) return Identity();
        float half = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    // Rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) *
               AngleAxis(ez, Vector3::Forward());
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }

    // Rotation in the 2D plane.
    static Quaternion FromZ(float degrees) {
        float half = degrees * Mathf::Deg2Rad * 0.5f;
        return {0.0f, 0.0f, std::sin(half), std::cos(half)};
    }

    // Euler angles (degrees, each in [0, 360)) such that Euler(EulerAngles()) is this rotation.
    Vector3 EulerAngles() const {
        Quaternion q = Normalized();
        // Rows of the rotation matrix that the decomposition needs.
        float r02 = 2.0f * (q.x * q.z + q.w * q.y);
        float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float r12 = 2.0f * (q.y * q.z - q.w * q.x);
        float r10 = 2.0f * (q.x * q.y + q.w * q.z);
        float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float r20 = 2.0f * (q.x * q.z - q.w * q.y);
        float ex, ey, ez;
        float sx = -r12;
        if (sx >= 0.99999f || sx <= -0.99999f) {
            // Looking straight up or down: y and z turn about the same axis, so put it all in y.
            ex = (sx > 0.0f ? 90.0f : -90.0f);
            ey = std::atan2(-r20, r00) * Mathf::Rad2Deg;
            ez = 0.0f;
        } else {
            ex = std::asin(sx) * Mathf::Rad2Deg;
            ey = std::atan2(r02, r22) * Mathf::Rad2Deg;
            ez = std::atan2(r10, r11) * Mathf::Rad2Deg;
        }
        return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
    }

    // Angle of the rotation about z in degrees, in [0, 360).
    float ZAngle() const { return EulerAngles().z; }

    constexpr Quaternion operator*(const Quaternion& r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y,
                w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x,
                w * r.w - x * r.x - y * r.y - z * r.z};
    }

    // Rotates a vector.
    Vector3 operator*(const Vector3& v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    // Same rotation (q and -q are the same rotation).
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.999999f || Dot(*this, o) < -0.999999f; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }

    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    Quaternion Normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        if (m < 1e-8f) return Identity();
        return {x / m, y / m, z / m, w / m};
    }
    void Normalize() { *this = Normalized(); }

    static Quaternion Inverse(const Quaternion& q) {
        float n = Dot(q, q);
        if (n < 1e-16f) return Identity();
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    Quaternion Inverse() const { return Inverse(*this); }

    // Angle in degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b) {
        float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
        return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
    }

    static Quaternion SlerpUnclamped(const Quaternion& a, Quaternion b, float t) {
        float cosTheta = Dot(a, b);
        if (cosTheta < 0.0f) {
            // Take the short way round.
            b = {-b.x, -b.y, -b.z, -b.w};
            cosTheta = -cosTheta;
        }
        float wa, wb;
        if (cosTheta > 0.9995f) {
            wa = 1.0f - t;
            wb = t;
        } else {
            float theta = std::acos(cosTheta);
            float s = std::sin(theta);
            wa = std::sin((1.0f - t) * theta) / s;
            wb = std::sin(t * theta) / s;
        }
        return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
            .Normalized();
    }
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }

    // Normalised linear blend; cheaper than Slerp, not constant speed.
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
        float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
        float u = 1.0f - t;
        float v = t * sign;
        return Quaternion{a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v}
            .Normalized();
    }
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }

    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
        float angle = Angle(from, to);
        if (angle == 0.0f) return to;
        return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
    }

private:
    static float WrapDegrees(float d) {
        // Values a rounding error below 360 read as 0.
        float r = Mathf::Repeat(d, 360.0f);
        return r > 360.0f - 1e-4f ? 0.0f : r;
    }
};

}  // namespace engine
