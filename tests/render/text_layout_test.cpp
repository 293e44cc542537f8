#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/texture2d.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "render/test_font.h"

using namespace engine;

namespace {

// DejaVu Sans at 16 pixels per em: line height 18.625, ascender 14.8515625.
class TextLayoutTest : public ::testing::Test {
 protected:
  TextSettings Settings(float width = 200, float height = 200) {
    TextSettings s;
    s.font = ShippedFont();
    s.fontSize = 16;
    s.rect = Rect(0, 0, width, height);
    return s;
  }

  // The characters of each line, as text.
  static std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.lines()) {
      std::u32string codes;
      for (int k = 0; k < line.characterCount; ++k) codes += layout.characters()[line.firstCharacter + k].code;
      out.push_back(Utf8::Encode(codes));
    }
    return out;
  }
};

TEST_F(TextLayoutTest, PreferredSizesAreExactForTheFontAndSize) {
  TextSettings s = Settings();
  ASSERT_TRUE(s.font);
  struct Case {
    const char* text;
    float width;
    float height;
  } cases[] = {
      {"Hello", 40.5546875f, 18.625f},
      {"Hello world", 89.6953125f, 18.625f},
      {"AVATAR", 60.140625f, 18.625f},  // kerned: narrower than its advances
      {"<b>Hello</b>", 46.203125f, 18.625f},
      {"Hi\nthere", 42.328125f, 37.25f},
      {"Hello ", 40.5546875f, 18.625f},  // trailing spaces do not count
      {"", 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextLayout::PreferredWidth(c.text, s), c.width) << c.text;
    EXPECT_EQ(TextLayout::PreferredHeight(c.text, s), c.height) << c.text;
  }
  float advances = 0;
  for (char32_t ch : std::u32string(U"AVATAR")) advances += s.font->Advance(ch, 16);
  EXPECT_LT(TextLayout::PreferredWidth("AVATAR", s), advances);

  // Line spacing widens the gaps between lines, not the last line.
  s.lineSpacing = 1.5f;
  EXPECT_EQ(TextLayout::PreferredHeight("Hi\nthere", s), 18.625f * 1.5f + 18.625f);
  // A larger size on a line makes the whole line taller.
  s.lineSpacing = 1;
  EXPECT_EQ(TextLayout::PreferredHeight("a <size=32>B</size>\nc", s), 37.25f + 18.625f);
  // Preferred height is measured wrapped at the box's width.
  EXPECT_EQ(TextLayout::PreferredHeight("Hello world", Settings(60)), 37.25f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndInsideLongWords) {
  struct Case {
    const char* text;
    float width;
    HorizontalWrapMode mode;
    std::vector<std::string> lines;
  } cases[] = {
      {"Hello world", 60, HorizontalWrapMode::Wrap, {"Hello ", "world"}},
      {"Hello world", 89.6953125f, HorizontalWrapMode::Wrap, {"Hello world"}},  // an exact fit stays
      {"Hello world", 60, HorizontalWrapMode::Overflow, {"Hello world"}},
      {"one two three four", 80, HorizontalWrapMode::Wrap, {"one two ", "three four"}},
      {"Hello   world", 60, HorizontalWrapMode::Wrap, {"Hello   ", "world"}},
      {"abcdefghij", 40, HorizontalWrapMode::Wrap, {"abcd", "efgh", "ij"}},
      {"a\n\nb", 200, HorizontalWrapMode::Wrap, {"a\n", "\n", "b"}},
      {"end\n", 200, HorizontalWrapMode::Wrap, {"end\n", ""}},
  };
  for (const Case& c : cases) {
    TextSettings s = Settings(c.width);
    s.horizontalOverflow = c.mode;
    TextLayout layout;
    layout.Build(c.text, s);
    EXPECT_EQ(LineTexts(layout), c.lines) << c.text << " in " << c.width;
    for (const auto& line : layout.lines())
      if (c.mode == HorizontalWrapMode::Wrap) {
        EXPECT_LE(line.width, c.width) << c.text;
      }
  }
}

TEST_F(TextLayoutTest, AlignsAndTruncatesInTheBox) {
  TextSettings s = Settings(100, 40);
  s.rect = Rect(10, 20, 100, 40);
  s.alignment = TextAnchor::MiddleCenter;
  TextLayout layout;
  layout.Build("Hello", s);
  ASSERT_EQ(layout.lines().size(), 1u);
  const auto& line = layout.lines()[0];
  EXPECT_EQ(line.x, 10 + (100 - 40.5546875f) / 2);
  EXPECT_EQ(line.top, 20 + 40 - (40 - 18.625f) / 2);
  EXPECT_EQ(line.baseline, line.top - 14.8515625f);

  s.alignment = TextAnchor::LowerRight;
  layout.Build("Hello", s);
  EXPECT_EQ(layout.lines()[0].x + layout.lines()[0].width, 110.0f);
  EXPECT_EQ(layout.lines()[0].top, 20 + 18.625f);

  // Three lines in a box two lines high: the third is left out and drawn only with Overflow.
  s.alignment = TextAnchor::UpperLeft;
  layout.Build("a\nb\nc", s);
  EXPECT_TRUE(layout.truncated());
  ASSERT_EQ(layout.lines().size(), 3u);
  EXPECT_FALSE(layout.lines()[2].shown);
  EXPECT_EQ(layout.glyphs().size(), 2u);
  EXPECT_EQ(layout.height(), 3 * 18.625f);
  s.verticalOverflow = VerticalWrapMode::Overflow;
  layout.Build("a\nb\nc", s);
  EXPECT_FALSE(layout.truncated());
  EXPECT_EQ(layout.glyphs().size(), 3u);
}

TEST_F(TextLayoutTest, RichTextColoursSizesSpritesAndLiteralTags) {
  TextSettings s = Settings();
  s.color = Color(1, 1, 1, 1);
  TextLayout layout;
  layout.Build("<color=#FF000080>ab</color>c<color=blue>d<b>e</b></color><wave>", s);
  std::u32string visible;
  for (const auto& c : layout.characters()) visible += c.code;
  EXPECT_EQ(Utf8::Encode(visible), "abcde<wave>");  // an unknown tag is text
  const Color32 red{255, 0, 0, 128}, white{255, 255, 255, 255}, blue{0, 0, 255, 255};
  ASSERT_GE(layout.glyphs().size(), 5u);
  const Color32 expected[] = {red, red, white, blue, blue};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(layout.glyphs()[i].color, expected[i]) << i;
    EXPECT_EQ(layout.glyphs()[i].character, i);
  }
  EXPECT_FALSE(layout.characters()[3].bold);
  EXPECT_TRUE(layout.characters()[4].bold);

  // A sprite reserves a square of the font size on the baseline's descender, at its pen place.
  layout.Build("x<sprite index=3>y<size=32><sprite=1></size>", s);
  ASSERT_EQ(layout.sprites().size(), 2u);
  const auto& sprite = layout.sprites()[0];
  EXPECT_EQ(sprite.index, 3);
  EXPECT_EQ(sprite.rect.x, s.font->Advance(U'x', 16));
  EXPECT_EQ(sprite.rect.width, 16.0f);
  EXPECT_EQ(sprite.rect.height, 16.0f);
  EXPECT_EQ(sprite.rect.y, layout.lines()[0].baseline - 3.7734375f);
  EXPECT_EQ(layout.characters()[2].x, sprite.rect.x + 16);
  EXPECT_EQ(layout.sprites()[1].rect.width, 32.0f);
  EXPECT_EQ(layout.glyphs().size(), 2u);  // sprites draw no glyphs
  // The tinted, self-closing form is the same sprite; another attribute keeps the tag as text.
  layout.Build("Settings<sprite index=0 tint=1/><sprite index=2 tint=0><sprite index=1 size=3/>", s);
  ASSERT_EQ(layout.sprites().size(), 2u);
  EXPECT_EQ(layout.sprites()[0].index, 0);
  EXPECT_EQ(layout.sprites()[1].index, 2);
  EXPECT_EQ(layout.characters().size(), 8u + 2u + std::string("<sprite index=1 size=3/>").size());

  // A bad value keeps the tag as text; with rich text off every tag is text.
  EXPECT_EQ(TextLayout::PreferredWidth("<size=abc>", s), TextLayout::PreferredWidth("<size=abc>", [&] {
              TextSettings plain = s;
              plain.richText = false;
              return plain;
            }()));
  s.richText = false;
  layout.Build("<b>x</b>", s);
  EXPECT_EQ(layout.characters().size(), 8u);
}

TEST_F(TextLayoutTest, FindsTheLinkUnderAPoint) {
  TextSettings s = Settings(125);
  TextLayout layout;
  layout.Build("Read <link=\"terms\">the terms of use</link> or <link=faq>help</link>", s);
  ASSERT_EQ(layout.links().size(), 2u);
  EXPECT_EQ(layout.links()[0].id, "terms");
  EXPECT_EQ(layout.links()[1].id, "faq");
  // "Read the terms " / "of use or help": the first link spans two lines.
  ASSERT_EQ(layout.lines().size(), 2u);
  ASSERT_EQ(layout.links()[0].rects.size(), 2u);

  auto centreOf = [&](int character) {
    const auto& c = layout.characters()[character];
    const auto& line = layout.lines()[c.line];
    return Vector2(c.x + c.advance / 2, line.top - line.height / 2);
  };
  EXPECT_EQ(layout.LinkAt(centreOf(0)), "");  // "R"
  EXPECT_EQ(layout.LinkAt(centreOf(6)), "terms");   // "h" of "the"
  EXPECT_EQ(layout.LinkAt(centreOf(16)), "terms");  // "f" of "of", on the next line
  EXPECT_EQ(layout.FindLinkAt(centreOf(16)), 0);
  EXPECT_EQ(layout.LinkAt(centreOf(25)), "faq");    // "h" of "help"
  EXPECT_EQ(layout.LinkAt(centreOf(23)), "");       // "r" of "or"
  EXPECT_EQ(layout.LinkAt(Vector2(-5, 190)), "");
}

TEST_F(TextLayoutTest, QuadsSitOnWholeUnitsWithTheirAtlasPlaces) {
  TextSettings s = Settings();
  s.rect = Rect(0.3f, 0, 200, 200);
  TextLayout layout;
  layout.Build("Ty", s);
  ASSERT_EQ(layout.glyphs().size(), 2u);
  for (const auto& q : layout.glyphs()) {
    EXPECT_EQ(q.x0, std::round(q.x0));
    EXPECT_EQ(q.y1, std::round(q.y1));
    EXPECT_GT(q.x1, q.x0);
    const float w = static_cast<float>(s.font->atlas()->width());
    EXPECT_EQ((q.u1 - q.u0) * w, q.x1 - q.x0);
  }
  EXPECT_LT(layout.glyphs()[1].y0, layout.lines()[0].baseline - 2);  // "y" descends
  EXPECT_FALSE(layout.IsStale());
  // A new glyph changes the atlas; the layout is stale until built again.
  s.font->GetGlyph(U'Q', 77);
  EXPECT_TRUE(layout.IsStale());
}

}  // namespace
