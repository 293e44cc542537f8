/*
 * Checks HtmlColor in both directions, from hex text and colour names to a colour and from a
 * colour to upper-case hex. Parsed colours are compared as 8-bit channels, so the expected values
 * can be written as bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/html_color.h"
#include "engine/render/color_bytes.h"

using engine::Color;
using engine::Color32;
using engine::HtmlColor;

namespace {

struct ParseCase {
  const char* text;
  Color32 expected;
};

TEST(HtmlColorTest, ParsesEveryFormAndName) {
  // Short forms double each digit: #1A2 gives 11, AA and 22, and #1a28 adds alpha 88. Without
  // alpha digits the colour is opaque.
  const ParseCase cases[] = {
      {"#f00", {255, 0, 0, 255}},          {"#1A2", {0x11, 0xAA, 0x22, 255}},
      {"#1a28", {0x11, 0xAA, 0x22, 0x88}}, {"#00ff7f", {0, 255, 127, 255}},
      {"#00FF7F80", {0, 255, 127, 128}},   {"#00000000", {0, 0, 0, 0}},
      {"red", {255, 0, 0, 255}},           {"cyan", {0, 255, 255, 255}},
      {"blue", {0, 0, 255, 255}},          {"darkblue", {0, 0, 160, 255}},
      {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
      {"yellow", {255, 255, 0, 255}},      {"lime", {0, 255, 0, 255}},
      {"fuchsia", {255, 0, 255, 255}},     {"white", {255, 255, 255, 255}},
      {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
      {"gray", {128, 128, 128, 255}},      {"black", {0, 0, 0, 255}},
      {"orange", {255, 165, 0, 255}},      {"brown", {165, 42, 42, 255}},
      {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
      {"olive", {128, 128, 0, 255}},       {"navy", {0, 0, 128, 255}},
      {"teal", {0, 128, 128, 255}},        {"aqua", {0, 255, 255, 255}},
      {"magenta", {255, 0, 255, 255}},     {"Red", {255, 0, 0, 255}},
  };
  for (const ParseCase& c : cases) {
    // Starts half transparent, so a form without alpha must set it to 255 itself.
    Color parsed(0.5f, 0.5f, 0.5f, 0.5f);
    ASSERT_TRUE(HtmlColor::TryParseHtmlString(c.text, parsed)) << c.text;
    EXPECT_EQ(engine::ToColor32(parsed), c.expected) << c.text;
  }
}

TEST(HtmlColorTest, RejectsMalformedTextAndLeavesTheColour) {
  // Some of these have an accepted length but a bad character: the blank in "#12 456" and the
  // minus in "#-12" would pass a lenient number parser.
  for (const char* text : {"", "#", "#12", "#12345", "#1234567", "#123456789", "#ggg", "#12 456", "ff0000",
                           "reddish", " red", "#-12"}) {
    Color c(0.25f, 0.5f, 0.75f, 1.0f);
    EXPECT_FALSE(HtmlColor::TryParseHtmlString(text, c)) << text;
    EXPECT_EQ(c, Color(0.25f, 0.5f, 0.75f, 1.0f)) << text;
  }
}

TEST(HtmlColorTest, FormatsUpperCaseHexAndRoundTrips) {
  // Half of 255 is 127.5, which rounds to 128 or 80 in hex, and 0.2 of 255 is 51 or 33 in hex. The
  // RGB form leaves the alpha out.
  EXPECT_EQ(HtmlColor::ToHtmlStringRGB(Color(1, 0, 0.5f, 0.2f)), "FF0080");
  EXPECT_EQ(HtmlColor::ToHtmlStringRGBA(Color(1, 0, 0.5f, 0.2f)), "FF008033");
  // Out of range channels are clamped.
  EXPECT_EQ(HtmlColor::ToHtmlStringRGBA(Color(2, -1, 0, 1)), "FF0000FF");
  // Each byte must survive the trip through a float channel, and zero alpha must not wipe the
  // other channels.
  for (const char* text : {"0A1B2C3D", "FFFFFF00", "00000080"}) {
    Color c;
    ASSERT_TRUE(HtmlColor::TryParseHtmlString(std::string("#") + text, c));
    EXPECT_EQ(HtmlColor::ToHtmlStringRGBA(c), text);
  }
}

}  // namespace
