/*
 * Provides 2D float arithmetic and the geometry and motion helpers built on it. Operators and
 * static helpers return new values; the compound assignments, Normalize and Set change the vector
 * in place. Lengths go through SqrMagnitude, which equality and ClampMagnitude use directly to
 * avoid a square root. SmoothDamp is the one helper that carries state between calls, in a
 * velocity owned by the caller.
 */
#pragma once

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

// 2D vector; y is up.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Index 0 is x; any other index reads or writes y, with no range check.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    // Equal when closer than 1e-5.
    bool operator==(const Vector2& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors of length 1e-5 or less become zero, which avoids dividing by a tiny length. Callers
    // must therefore expect a zero result as well as a unit one.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    void Normalize() { *this = Normalized(); }
    void Set(float x_, float y_) { x = x_; y = y_; }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // The vector turned by +90 degrees (counter-clockwise).
    static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // normal must have unit length. For example, (1, -1) against (0, 1) has a dot product of -1
    // and becomes (1, 1).
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        return direction - normal * (2.0f * Dot(direction, normal));
    }

    // A t outside [0, 1] extrapolates: from 0 to 10, t = 1.5 gives 15.
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        Vector2 delta = target - current;
        float dist = delta.Magnitude();
        // Returning target itself stops the step from overshooting and makes arrival exact. The
        // zero test matters for a negative step, where the division below would otherwise be 0 /
        // 0.
        if (dist <= maxDistanceDelta || dist == 0.0f) return target;
        return current + delta / dist * maxDistanceDelta;
    }

    // Unsigned angle in degrees, in [0, 180].
    static float Angle(const Vector2& from, const Vector2& to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of nearly parallel vectors just past 1, where acos returns
        // NaN.
        float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(c) * Mathf::Rad2Deg;
    }
    // Angle in degrees, positive when turning counter-clockwise from `from` to `to`.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The z part of the 3D cross product: from (1, 0) to (0, 1) it is 1, giving +90 degrees.
        float cross = from.x * to.y - from.y * to.x;
        return Angle(from, to) * Mathf::Sign(cross);
    }

    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float sqr = v.SqrMagnitude();
        // Reached only when sqr is above zero, so the division is defined.
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }

    // Moves current towards target like a critically damped spring. Pass the same velocity
    // variable on each step of one motion, as it is both read and updated.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // Approximates e^-x without calling exp: smoothTime 0.5 and deltaTime 0.1 give x = 0.4 and
        // a result of about 0.670.
        float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        Vector2 change = current - target;
        Vector2 originalTo = target;
        // Limiting the gap limits the speed; target is then moved to match the shortened gap, so
        // originalTo has to be saved first.
        change = ClampMagnitude(change, maxSpeed * smoothTime);
        target = current - change;
        Vector2 temp = (velocity + change * omega) * deltaTime;
        velocity = (velocity - temp * omega) * exp;
        Vector2 output = target + (change + temp) * exp;
        // A positive dot product means the step went past the real target, so it stops there with
        // no leftover velocity.
        if (Dot(originalTo - current, output - originalTo) > 0.0f) {
            output = originalTo;
            velocity = Zero();
        }
        return output;
    }
};

constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }

}  // namespace engine
