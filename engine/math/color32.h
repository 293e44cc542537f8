/*
 * Byte-per-channel colour that converts implicitly to and from the float Color. Blending is done
 * in float on the byte values and rounded back at the end, without passing through Color.
 */
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/mathf.h"

namespace engine {

// RGBA colour with one byte per channel.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel is clamped to [0, 1] and rounded to the nearest byte.
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    // Converting a byte to float and back returns the same byte.
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color32& o) const { return !(*this == o); }

    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
        return {Mix(x.r, y.r, t), Mix(x.g, y.g, t), Mix(x.b, y.b, t), Mix(x.a, y.a, t)};
    }
    static Color32 Lerp(const Color32& x, const Color32& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }

private:
    static uint8_t ToByte(float f) {
        // Clamping comes first so that the cast stays within 0 to 255. An input of 0.5 gives
        // 127.5, which rounds to the even 128.
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f));
    }
    static uint8_t Mix(uint8_t x, uint8_t y, float t) {
        float v = static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t;
        // An unclamped t can overshoot the byte range: from 200 to 250 at t = 2 gives 300, stored
        // as 255 instead of wrapping.
        return static_cast<uint8_t>(Mathf::Clamp(Mathf::RoundToInt(v), 0, 255));
    }
};

}  // namespace engine
