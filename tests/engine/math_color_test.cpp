/*
 * Checks conversion between RGB and HSV, conversion between float and byte colors, and the clamped
 * and unclamped forms of Lerp. The HSV table is run in both directions, so each row tests the two
 * conversions against each other.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/color32.h"

namespace engine {
namespace {

// Grays have no hue, so h and s are expected as 0. For (0.2, 0.4, 0.8) the spread is 0.6, so s =
// 0.6 / 0.8 = 0.75 and h = (4 + (0.2 - 0.4) / 0.6) / 6 = 0.6111.
TEST(ColorTest, HsvRoundTrip) {
    const struct {
        Color rgb;
        float h, s, v;
    } cases[] = {
        {Color::Red(), 0, 1, 1},
        {Color::Green(), 1.0f / 3, 1, 1},
        {Color::Blue(), 2.0f / 3, 1, 1},
        {Color::Yellow(), 1.0f / 6, 1, 1},
        {Color::Cyan(), 0.5f, 1, 1},
        {Color::Magenta(), 5.0f / 6, 1, 1},
        {Color::White(), 0, 0, 1},
        {Color::Black(), 0, 0, 0},
        {Color::Gray(), 0, 0, 0.5f},
        {{1.0f, 0.0f, 0.5f}, 11.0f / 12, 1, 1},  // hue just below 1 (red-magenta)
        {{0.2f, 0.4f, 0.8f}, 0.6111111f, 0.75f, 0.8f},
        {{0.9f, 0.6f, 0.3f}, 1.0f / 12, 2.0f / 3, 0.9f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b);
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
        // HSV holds no alpha, so the way back gives an opaque color.
        EXPECT_EQ(back.a, 1.0f);
    }
}

TEST(ColorTest, HsvAboveOneClampsOnlyWithoutHdr) {
    // At v = 2 and s = 0.5 the weaker channels are 2 * (1 - 0.5) = 1.
    Color hdr = Color::HSVToRGB(0, 0.5f, 2, true);
    Color ldr = Color::HSVToRGB(0, 0.5f, 2, false);
    EXPECT_FLOAT_EQ(hdr.r, 2);
    EXPECT_FLOAT_EQ(hdr.g, 1);
    EXPECT_FLOAT_EQ(ldr.r, 1);
}

TEST(ColorTest, Color32ConversionRoundsAndClamps) {
    Color32 c = Color{0.5f, 1.2f, -0.1f, 0.1f};
    // 0.5 * 255 = 127.5 becomes 128 and 0.1 * 255 = 25.5 becomes 26, while 1.2 and -0.1 clamp to
    // the ends.
    EXPECT_EQ(c, Color32(128, 255, 0, 26));
    Color back = Color32(51, 0, 255, 255);
    EXPECT_EQ(back, Color(0.2f, 0, 1, 1));
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), Color32(128, 50, 5, 128));
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 3.0f), Color32(255, 100, 10, 255));
}

TEST(ColorTest, LerpAndChannels) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2), Color::White());
    // Alpha is extrapolated along with the other channels, from 0 past 1 to 2.
    EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color::White(), 2), Color(2, 2, 2, 2));
    EXPECT_NEAR(Color::White().grayscale(), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Color(0.1f, 0.7f, 0.3f).maxColorComponent(), 0.7f);
}

}  // namespace
}  // namespace engine
