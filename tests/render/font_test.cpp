/*
 * Checks font metrics, the glyph atlas, the refusal of bad font data and loading through the
 * engine's resources. The plain tests use fonts straight from disk or memory, while the
 * fixture-based one copies font files into a game folder, loads them by resource path and then
 * resolves the default font through a setting. Glyphs are rectangles into a shared atlas, so
 * several checks fetch a glyph, make the atlas change and read the old rectangle again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine_fixture.h"
#include "engine/game_settings.h"
#include "engine/render/texture2d.h"
#include "engine/resources.h"
#include "engine/text/font.h"
#include "render/test_font.h"

using namespace engine;

namespace {

// Sum of the coverage of one glyph's block in the atlas.
long Coverage(const Font& font, const Font::Glyph& g) {
  // Reads the atlas as it is now through the glyph's stored rectangle, so a second call with an
  // old glyph shows whether its block was moved or overwritten.
  long sum = 0;
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x) sum += font.atlas()->texels().At(x, y).a;
  return sum;
}

TEST(FontTest, MetricsComeFromDesignUnits) {
  auto font = ShippedFont();
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->hasBoldFace());
  EXPECT_EQ(font->unitsPerEm(), 2048);
  // 1901, -483 and 2384 design units at 16 pixels per em.
  EXPECT_EQ(font->ascender(16), 14.8515625f);
  EXPECT_EQ(font->descender(16), -3.7734375f);
  EXPECT_EQ(font->lineHeight(16), 18.625f);
  EXPECT_EQ(font->Advance(U'A', 16), 10.9453125f);
  EXPECT_EQ(font->Kerning(U'A', U'V', 16), -1.0234375f);
  EXPECT_EQ(font->Kerning(U'A', U'B', 16), 0.0f);
  EXPECT_GT(font->Advance(U'A', 16, true), font->Advance(U'A', 16));
  EXPECT_TRUE(font->HasCharacter(U'\u00E9'));
  EXPECT_FALSE(font->HasCharacter(U'\u4E00'));
}

TEST(FontTest, GlyphsAreCachedAndKeptWhenTheAtlasGrows) {
  auto font = Font::FromFile(ShippedFontFolder() / "DejaVuSans.ttf");
  ASSERT_TRUE(font);
  EXPECT_FALSE(font->hasBoldFace());
  const Font::Glyph a = font->GetGlyph(U'A', 40);
  ASSERT_GT(a.width, 0);
  ASSERT_GT(a.height, 0);
  EXPECT_GT(a.top, 20);  // a capital stands well above the baseline
  const long coverage = Coverage(*font, a);
  EXPECT_GT(coverage, 0);
  // Taken after the first request, so the identical second one must be answered from the cache: no
  // new atlas version and no new entry.
  const std::uint64_t version = font->atlasVersion();
  const std::size_t cached = font->cachedGlyphCount();
  const Font::Glyph again = font->GetGlyph(U'A', 40);
  EXPECT_EQ(again.x, a.x);
  EXPECT_EQ(font->atlasVersion(), version);
  EXPECT_EQ(font->cachedGlyphCount(), cached);

  // Bold without a bold face: emboldened, so more ink, in its own place.
  const Font::Glyph bold = font->GetGlyph(U'A', 40, true);
  EXPECT_GT(Coverage(*font, bold), coverage);

  // Large glyphs overflow the first 256 × 256 atlas: it doubles and what it held stays in place.
  ASSERT_EQ(font->atlas()->width(), 256);
  for (char32_t c = U'a'; c <= U'z'; ++c) font->GetGlyph(c, 90);
  EXPECT_GT(font->atlas()->width(), 256);
  // Growth must not start a new generation, since the rectangle in `a` is still used after it.
  EXPECT_EQ(font->atlasGeneration(), 0u);
  EXPECT_EQ(Coverage(*font, a), coverage);
  EXPECT_EQ(font->GetGlyph(U'A', 40).x, a.x);
}

TEST(FontTest, DamagedDataIsRefused) {
  std::string error;
  EXPECT_FALSE(Font::FromMemory({1, 2, 3, 4}, {}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(Font::FromFile("/nonexistent/font.ttf", {}, &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

class FontResourcesTest : public EngineTest {};

TEST_F(FontResourcesTest, LoadsTheShippedFontWithItsBoldFaceAndTheDefault) {
  const auto fonts = game.path() / "game" / "resources" / "Fonts";
  std::filesystem::create_directories(fonts);
  std::filesystem::copy_file(ShippedFontFolder() / "DejaVuSans.ttf", fonts / "DejaVuSans.ttf");
  std::filesystem::copy_file(ShippedFontFolder() / "DejaVuSans-Bold.ttf", fonts / "DejaVuSans-Bold.ttf");
  game.Write("game/resources/Fonts/Broken.ttf", "not a font");

  auto font = engine->resources().Load<Font>("Fonts/DejaVuSans");
  ASSERT_TRUE(font);
  // Only the regular face is named in the load, yet the bold file beside it is picked up. Loading
  // the same file with FromFile and no second path gives no bold face.
  EXPECT_TRUE(font->hasBoldFace());
  EXPECT_EQ(font->lineHeight(16), 18.625f);

  EXPECT_FALSE(engine->resources().Load<Font>("Fonts/Broken"));
  EXPECT_TRUE(LoggedContaining("Broken"));

  // Without the setting there is no default font, and the log names the setting to fill in. Once
  // it is overridden, the default must be the very font loaded above, not a second one.
  EXPECT_FALSE(Font::Default());
  EXPECT_TRUE(LoggedContaining("default_font"));
  engine->gameSettings().SetOverride("default_font", "Fonts/DejaVuSans");
  EXPECT_EQ(Font::Default(), font);
}

}  // namespace
