/*
 * Float colour arithmetic, blending and conversion to and from hue, saturation and value.
 * Operators work on each channel, alpha included, and do not clamp, so results may leave [0, 1].
 * The HSV pair splits the hue circle into six sectors, and both directions must agree on their
 * order.
 */
#pragma once

#include "engine/math/mathf.h"

namespace engine {

// Linear RGBA colour with float channels (normally in [0, 1]).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default colour is opaque black, not transparent.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }

    // Equal when the RGBA distance is below 1e-5.
    bool operator==(const Color& o) const {
        // The squared distance is compared, which avoids a square root. Such a tolerance is not
        // transitive: a may equal b and b equal c while a differs from c.
        Color d = *this - o;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }

    // The weights add up to 1, so a grey keeps its own level. Alpha plays no part.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    static Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // Hue, saturation and value, each in [0, 1]. Alpha is ignored.
    static void RGBToHSV(const Color& c, float& h, float& s, float& v) {
        float max = c.maxColorComponent();
        float min = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
        float delta = max - min;
        v = max;
        // Black has no saturation; the test avoids dividing by zero.
        s = max > 0.0f ? delta / max : 0.0f;
        // A grey has no hue, so 0 is reported and the divisions by delta are skipped.
        if (delta <= 0.0f) {
            h = 0.0f;
            return;
        }
        float sector;
        // max is a copy of one channel, so exact comparison is enough. The offsets 0, 2 and 4
        // place red, green and blue a third of the circle apart.
        if (max == c.r)
            sector = (c.g - c.b) / delta;
        else if (max == c.g)
            sector = 2.0f + (c.b - c.r) / delta;
        else
            sector = 4.0f + (c.r - c.g) / delta;
        h = sector / 6.0f;
        // Only the red case can go below zero. For (1, 0, 0.5) the sector is -0.5, so h is about
        // -0.083 and wraps to about 0.917.
        if (h < 0.0f) h += 1.0f;
    }

    // Opaque colour from hue, saturation and value. Without hdr the channels are clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true) {
        // Hue wraps around, so 1.25 acts like 0.25. That becomes 1.5: sector 1 with f = 0.5, which
        // at full saturation and value gives (0.5, 1, 0).
        h = Mathf::Repeat(h, 1.0f) * 6.0f;
        int sector = Mathf::FloorToInt(h);
        float f = h - static_cast<float>(sector);
        // p is the weakest channel, q falls across the sector and t rises across it.
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        Color c;
        // Repeat can return exactly 1, which makes sector 6; the remainder brings it back to red.
        switch (sector % 6) {
            case 0: c = {v, t, p}; break;
            case 1: c = {q, v, p}; break;
            case 2: c = {p, v, t}; break;
            case 3: c = {p, q, v}; break;
            case 4: c = {t, p, v}; break;
            default: c = {v, p, q}; break;
        }
        // A value above 1 gives channels above 1, kept for HDR use unless the caller opts out.
        if (!hdr) {
            c.r = Mathf::Clamp01(c.r);
            c.g = Mathf::Clamp01(c.g);
            c.b = Mathf::Clamp01(c.b);
        }
        return c;
    }
};

constexpr Color operator*(float s, const Color& c) { return c * s; }

}  // namespace engine
