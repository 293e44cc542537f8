// Sprites copied 1:1 skip the clear ends of each texel row and copy its opaque middle from spans the
// texture remembers between draws: the bytes must be those of blending every texel, for every part of
// a row a quad can show, and a change of the pixels the renderer can see must never be drawn from the
// spans of the pixels before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/blend_mode.h"
#include "engine/render/material.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_texture.h"
#include "engine/render/texel_row_spans.h"
#include "engine/render/texture2d.h"
#include "render_fixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 64;
constexpr int kRows = 8;

// Alpha of texel x in row y: rows of every shape a sprite row takes (see the spans in the first test).
std::uint8_t FixtureAlpha(int x, int y) {
  auto rim = [](int i) { return static_cast<std::uint8_t>(30 + 37 * i % 220); };
  switch (y) {
    case 0:
      return 0;
    case 1:
      return 255;
    case 2:  // clear, soft rim, opaque, rim, clear
      return x < 10 ? 0 : x < 17 ? rim(x) : x < 47 ? 255 : x < 52 ? rim(x) : 0;
    case 3:  // opaque, a clear hole, a longer opaque run, rim to the end
      return x < 20 ? 255 : x < 24 ? 0 : x < 49 ? 255 : rim(x);
    case 4:  // nothing clear or opaque
      return static_cast<std::uint8_t>(1 + x * 53 % 254);
    case 5:  // short opaque runs around a long one
      return x < 3 ? 0 : x == 3 ? 255 : x < 6 ? rim(x) : x < 56 ? 255 : x == 56 ? rim(x) : x < 60 ? 255 : 0;
    case 6:  // two opaque runs of the same length
      return x < 10 ? 255 : x < 20 ? rim(x) : x < 30 ? 255 : 0;
    default:  // one rim texel, then opaque to the end
      return x == 0 ? 77 : 255;
  }
}

// Clear texels keep colour bytes, so a clear texel blended wrongly shows.
void FillFixture(ColorBuffer& pixels) {
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x)
      pixels.At(x, y) = {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 31),
                         static_cast<std::uint8_t>(x * y * 5), FixtureAlpha(x, y)};
}

std::shared_ptr<Texture2D> FixtureTexture() {
  auto t = std::make_shared<Texture2D>(kWidth, kRows);
  ColorBuffer pixels(kWidth, kRows);
  FillFixture(pixels);
  t->SetPixels32(pixels.pixels);
  t->filterMode = FilterMode::Point;
  return t;
}

ColorBuffer Background(bool opaque) {
  ColorBuffer target(kWidth + 8, kRows + 4);
  for (int y = 0; y < target.height; ++y)
    for (int x = 0; x < target.width; ++x)
      target.At(x, y) = {static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 17), 90,
                         opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(x * 11 + y * 29)};
  return target;
}

// Texel columns first … first + count − 1 of every row, 1:1 with its lower-left corner at (x, y).
DrawList Quad(const Texture& texture, const Material& material, int first, int count, int x, int y,
              Color32 colour = kWhite32) {
  const float w = static_cast<float>(texture.width()), u0 = static_cast<float>(first) / w;
  const float u1 = static_cast<float>(first + count) / w;
  const float x0 = static_cast<float>(x), x1 = static_cast<float>(x + count);
  const float y0 = static_cast<float>(y), y1 = static_cast<float>(y + texture.height());
  const RasterVertex v[4] = {
      {x0, y0, u0, 0, colour}, {x1, y0, u1, 0, colour}, {x1, y1, u1, 1, colour}, {x0, y1, u0, 1, colour}};
  static const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  DrawList list;
  list.AddTriangles(v, idx, material, &texture);
  return list;
}

// What Quad draws, texel by texel: each shaded texel blended over its pixel.
void Expect(ColorBuffer& target, const ColorBuffer& texels, int first, int count, int x, int y, Color32 colour,
            Color32 tint) {
  for (int row = 0; row < texels.height; ++row)
    for (int k = 0; k < count; ++k) {
      Color32 c = texels.At(first + k, row);
      if (colour != kWhite32) c = Multiply(c, colour);
      if (tint != kWhite32) c = Multiply(c, tint);
      target.At(x + k, y + row) = BlendOver(c, target.At(x + k, y + row));
    }
}

// Lets the texture work out its spans (they are made once the pixels stay the same between two looks).
void Remember(const Texture& texture) {
  texture.rowSpans();
  ASSERT_NE(texture.rowSpans(), nullptr);
}

}  // namespace

class TexelRowSpansTest : public RenderFixture {};

TEST_F(TexelRowSpansTest, EachRowGivesItsClearEndsAndItsLongestOpaqueRun) {
  ColorBuffer pixels(kWidth, kRows);
  FillFixture(pixels);
  const std::vector<TexelRowSpan> expected = {
      {64, 64, 64, 64},  // all clear
      {0, 64, 0, 64},    // all opaque
      {10, 52, 17, 47},  // rims on both sides
      {0, 64, 24, 49},   // the longer of two runs, past a hole
      {0, 64, 0, 0},     // no opaque run
      {3, 60, 6, 56},    // the long run among short ones
      {0, 30, 0, 10},    // the first of two equal runs
      {0, 64, 1, 64},    // opaque to the last texel
  };
  EXPECT_EQ(TexelRowSpans::Of(pixels), expected);
}

// Every run of columns a quad can show (starting and ending in clear ends, rims and opaque middles,
// down to one texel), plain, with a vertex colour and with a tint, over opaque and translucent pixels.
TEST_F(TexelRowSpansTest, CopiedRowsGiveTheBytesOfBlendingEveryTexel) {
  auto texture = FixtureTexture();
  const Color32 colours[] = {kWhite32, {200, 150, 255, 255}, {255, 255, 255, 180}};
  for (bool tinted : {false, true})
    for (Color32 colour : colours)
      for (bool opaque : {true, false}) {
        Material material("Sprites/Default");
        if (tinted) material.SetColor(Color(0.9f, 0.6f, 0.35f, 0.8f));
        Remember(*texture);
        for (int first = 0; first < kWidth; ++first)
          for (int count = 1; first + count <= kWidth; ++count) {
            ColorBuffer drawn = Background(opaque), expected = drawn;
            Rasterizer(drawn).Draw(Quad(*texture, material, first, count, 3, 2, colour), 1);
            Expect(expected, texture->texels(), first, count, 3, 2, colour, material.color32());
            ASSERT_EQ(drawn.pixels, expected.pixels) << "columns " << first << " + " << count << " tinted " << tinted
                                                     << " colour " << int{colour.g} << " opaque " << opaque;
          }
      }
}

// A change made after the spans were worked out, by each way a texture's pixels change (no Apply
// between), is drawn at once and on every later draw.
TEST_F(TexelRowSpansTest, AChangeOfThePixelsIsDrawnAtOnce) {
  auto older = std::make_shared<Texture2D>(kWidth, kRows);
  ColorBuffer solid(kWidth, kRows, {250, 20, 20, 255});
  older->SetPixels32(solid.pixels);
  older->filterMode = FilterMode::Point;
  struct Case {
    const char* name;
    std::function<void(Texture2D&)> change;
  };
  const Case cases[] = {
      {"a clear end made opaque",
       [](Texture2D& t) {
         t.SetPixel32(2, 2, {1, 2, 3, 255});
       }},
      {"an opaque middle made clear",
       [](Texture2D& t) {
         t.SetPixel32(30, 2, {1, 2, 3, 0});
       }},
      {"a block over a clear row",
       [](Texture2D& t) {
         const std::vector<Color32> block(6, Color32{9, 8, 7, 255});
         t.SetPixels32(20, 0, 3, 2, block);
       }},
      {"reinitialised clear", [](Texture2D& t) { t.Reinitialize(kWidth, kRows, TextureFormat::RGBA8); }},
      // Its change number is older than what the spans were taken at.
      {"assigned from an older texture", [&](Texture2D& t) { t = *older; }},
  };
  Material material("Sprites/Default");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto texture = FixtureTexture();
    Remember(*texture);
    ColorBuffer before = Background(true);
    Rasterizer(before).Draw(Quad(*texture, material, 0, kWidth, 3, 2), 1);
    c.change(*texture);
    for (int draw = 0; draw < 3; ++draw) {
      ColorBuffer drawn = Background(true), expected = drawn;
      Rasterizer(drawn).Draw(Quad(*texture, material, 0, kWidth, 3, 2), 1);
      Expect(expected, texture->texels(), 0, kWidth, 3, 2, kWhite32, kWhite32);
      EXPECT_NE(expected.pixels, before.pixels);
      ASSERT_EQ(drawn.pixels, expected.pixels) << "draw " << draw;
    }
  }
}

// Render textures: pixels written through a held buffer at any time, and a texture drawn into while
// the same list reads it.
TEST_F(TexelRowSpansTest, ARenderTextureDrawsThePixelsItHoldsNow) {
  Material material("Sprites/Default");
  {
    SCOPED_TRACE("written through the held buffer");
    RenderTexture held(kWidth, kRows);
    held.filterMode = FilterMode::Point;
    ColorBuffer& pixels = held.colorBuffer();
    FillFixture(pixels);
    for (int draw = 0; draw < 3; ++draw) {
      ColorBuffer drawn = Background(true), expected = drawn;
      Rasterizer(drawn).Draw(Quad(held, material, 0, kWidth, 3, 2), 1);
      Expect(expected, pixels, 0, kWidth, 3, 2, kWhite32, kWhite32);
      ASSERT_EQ(drawn.pixels, expected.pixels) << "draw " << draw;
      pixels.At(5 + draw, 0) = {10, 200, 10, 255};  // row 0 was clear
    }
  }
  {
    SCOPED_TRACE("drawn into while read");
    // Its bottom rows are clear when the spans are taken; the first quad fills them, the second
    // copies them to the top rows.
    RenderTexture canvas(kWidth, 2 * kRows);
    canvas.filterMode = FilterMode::Point;
    canvas.Clear(kClear32);
    auto texture = FixtureTexture();
    Remember(canvas);
    ColorBuffer& pixels = canvas.drawingBuffer();
    DrawList list = Quad(*texture, material, 0, kWidth, 0, 0);
    const float half = 0.5f;
    const RasterVertex v[4] = {
        {0, kRows, 0, 0}, {kWidth, kRows, 1, 0}, {kWidth, 2 * kRows, 1, half}, {0, 2 * kRows, 0, half}};
    static const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    list.AddTriangles(v, idx, material, &canvas);
    Rasterizer(pixels).Draw(list, 1);
    ColorBuffer expected(kWidth, 2 * kRows, kClear32);
    Expect(expected, texture->texels(), 0, kWidth, 0, 0, kWhite32, kWhite32);
    ColorBuffer bottom(kWidth, kRows);
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kWidth; ++x) bottom.At(x, y) = expected.At(x, y);
    Expect(expected, bottom, 0, kWidth, 0, kRows, kWhite32, kWhite32);
    EXPECT_EQ(pixels.pixels, expected.pixels);
  }
}
