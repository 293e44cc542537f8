/*
 * Stateless float and int helpers for rounding, interpolation, angle wrapping, smoothing and
 * powers of two. The angle functions build on Repeat through DeltaAngle, which turns a target into
 * a signed shortest turn before the plain scalar version is applied. Trigonometric wrappers take
 * and return radians, unlike the angle helpers, so callers convert with Deg2Rad and Rad2Deg.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Scalar helpers shared by the vector, rotation and colour types. Angles are in degrees.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive float; used as the floor of the tolerance in Approximately.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    // Comparisons with NaN are false, so Min and Max return b if either argument is NaN.
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Goes through int, so halves round to even and the value must fit an int.
    static float Round(float f) { return static_cast<float>(RoundToInt(f)); }
    // Floor comes before the cast because the cast alone truncates towards zero: -0.5 must give
    // -1, not 0.
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

    // Rounds to the nearest integer; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundToInt(float f) {
        // Taking the floor keeps diff in [0, 1) for negative values too: -2.5 gives base -3 and
        // diff 0.5, and the odd base moves up to -2.
        float lower = std::floor(f);
        float diff = f - lower;
        int base = static_cast<int>(lower);
        if (diff > 0.5f) return base + 1;
        if (diff < 0.5f) return base;
        return (base % 2 == 0) ? base : base + 1;
    }

    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // NaN fails both tests and is returned as it is.
    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float value) {
        // An empty range would divide by zero. A reversed range works: from 10 to 0, the value 2.5
        // gives 0.75.
        if (a == b) return 0.0f;
        return Clamp01((value - a) / (b - a));
    }

    static float MoveTowards(float current, float target, float maxDelta) {
        // Within one step the target itself is returned, so the value lands exactly and does not
        // oscillate. A negative maxDelta moves away from the target.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // Wraps t into [0, length).
    static float Repeat(float t, float length) {
        // Floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp
        // catches rounding that falls just outside the range.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Bounces t back and forth between 0 and length.
    static float PingPong(float t, float length) {
        // One full cycle is there and back, hence twice the length. With length 3, t = 5 is on the
        // way back and gives 1.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }

    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 is more than half a turn and
        // becomes -20.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) {
        return a + DeltaAngle(a, b) * Clamp01(t);
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        // Close enough returns target as given rather than the equivalent current + delta. From
        // 350 to 10 a limit of 30 gives 10, while a limit of 5 gives 355.
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // This cubic has zero slope at 0 and 1, so the blend starts and stops gently; t = 0.25
        // becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    static bool Approximately(float a, float b) {
        // The tolerance is a millionth of the larger magnitude, about 0.001 at 1000. The Epsilon
        // floor keeps it above zero, without which 0 would not match 0 under the strict
        // comparison.
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // Critically damped spring towards target. velocity is carried between calls; the result never
    // passes the target and never moves faster than maxSpeed.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        // Keeps omega finite when smoothTime is zero or negative.
        smoothTime = Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // A polynomial stands in for e^x, so exp approximates the decay e^-x without calling the
        // library function.
        float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float originalTo = target;
        float maxChange = maxSpeed * smoothTime;
        // Limiting the distance limits the speed, and the target is pulled in to match. From 0 to
        // 100 with smoothTime 1 and maxSpeed 10, the spring aims at 10; originalTo keeps the real
        // target for the test below.
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * exp;
        float output = target + (change + temp) * exp;
        // Both sides are equal when the output has reached or passed the real target from either
        // direction. It then snaps there with zero velocity, and the deltaTime test avoids 0 / 0.
        if ((originalTo - current > 0.0f) == (output > originalTo)) {
            output = originalTo;
            velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
        }
        return output;
    }

    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
        // Aims at the equivalent angle nearest to current, 370 when going from 350 to 10, so the
        // result may lie outside [0, 360).
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }

    // A power of two has a single bit, which value - 1 clears: 8 & 7 is 0, but 6 & 5 is 4. Zero
    // would pass the bit test, so it is excluded first.
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

    // Smallest power of two >= value (1 for values <= 1).
    static int NextPowerOfTwo(int value) {
        if (value <= 1) return 1;
        // Subtracting 1 lets exact powers map to themselves. The shifts then copy the top bit into
        // every lower one: 20 becomes 19, fills to 31, and 1 more gives 32. The value must not
        // exceed 2^30, the largest power of two an int holds.
        uint32_t v = static_cast<uint32_t>(value) - 1;
        v |= v >> 1;
        v |= v >> 2;
        v |= v >> 4;
        v |= v >> 8;
        v |= v >> 16;
        return static_cast<int>(v + 1);
    }
    // Power of two nearest to value; ties go to the larger one (1 for values <= 1).
    static int ClosestPowerOfTwo(int value) {
        int next = NextPowerOfTwo(value);
        int prev = next > 1 ? next >> 1 : 1;
        // For 20 the neighbours are 16 and 32 and 16 is nearer; 24 is a tie and gives 32.
        return (next - value <= value - prev) ? next : prev;
    }
};

}  // namespace engine
