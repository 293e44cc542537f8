/*
 * Checks a CPU-side picture through writes, reads, rescaling and sampling. The tests fill a tiny
 * texture pixel by pixel or block by block, then read it back, so that pixel order and rounding
 * show up as exact numbers. Refused calls are counted through the fixture's `logged`, so the
 * number of bad calls made before each count matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture2d.h"
#include "render_fixture.h"

using namespace engine;

class Texture2DTest : public RenderFixture {};

TEST_F(Texture2DTest, WholeArraysRunRowByRowFromTheBottom) {
  Texture2D t(2, 2);
  // The red values mark the expected order: the index is y * width + x, so (0, 1) lands at 1 * 2 +
  // 0 = 2.
  t.SetPixel32(0, 0, {1, 0, 0, 255});
  t.SetPixel32(1, 0, {2, 0, 0, 255});
  t.SetPixel32(0, 1, {3, 0, 0, 255});
  std::vector<Color32> all = t.GetPixels32();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].r, 1);
  EXPECT_EQ(all[1].r, 2);
  EXPECT_EQ(all[2].r, 3);

  // A block of float colours lands where it is asked to, in the same order.
  Texture2D big(4, 3);
  std::vector<Color> block = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
  big.SetPixels(2, 1, 2, 2, block);
  EXPECT_EQ(big.GetPixel32(2, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(big.GetPixel32(3, 1), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(big.GetPixel32(2, 2), (Color32{0, 0, 255, 255}));
  // This read has to come before the byte block below, which overwrites (2, 2) and (3, 2).
  EXPECT_EQ(big.GetPixels(2, 1, 2, 2), block);

  // A block of bytes likewise; an RGB8 texture keeps its alpha opaque.
  const std::vector<Color32> bytes = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
  big.SetPixels32(1, 2, 3, 1, bytes);
  EXPECT_EQ(big.GetPixel32(1, 2), bytes[0]);
  EXPECT_EQ(big.GetPixel32(3, 2), bytes[2]);
  EXPECT_EQ(big.GetPixel32(0, 2), kClear32);
  Texture2D rgb(2, 2, TextureFormat::RGB8);
  rgb.SetPixels32(0, 1, 1, 1, std::vector<Color32>{{9, 9, 9, 0}});
  EXPECT_EQ(rgb.GetPixel32(0, 1), (Color32{9, 9, 9, 255}));
  EXPECT_TRUE(logged.empty());
}

TEST_F(Texture2DTest, FloatColoursAreClampedAndRoundedToBytes) {
  Texture2D t(1, 1);
  t.SetPixel(0, 0, {1.7f, -0.3f, 0.5f, 128.0f / 255.0f});
  // Each channel is clamped to 0..1, scaled by 255 and rounded: 1.7 becomes 255, -0.3 becomes 0,
  // and 0.5 gives 127.5, which rounds up to 128.
  EXPECT_EQ(t.GetPixel32(0, 0), (Color32{255, 0, 128, 128}));
  EXPECT_FLOAT_EQ(t.GetPixel(0, 0).a, 128.0f / 255.0f);
}

TEST_F(Texture2DTest, Rgb8KeepsAlphaOpaque) {
  Texture2D t(2, 1, TextureFormat::RGB8);
  EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
  t.SetPixel(1, 0, {0.2f, 0.4f, 0.6f, 0.0f});
  EXPECT_EQ(t.GetPixel32(1, 0).a, 255);
}

TEST_F(Texture2DTest, BadBlocksAndArraysAreRejectedWithAnError) {
  Texture2D t(2, 2);
  // Columns 1 and 2 are asked for, but the texture ends at column 1; the block is refused, not cut
  // to fit.
  EXPECT_TRUE(t.GetPixels(1, 1, 2, 1).empty());
  // Whole-array writes need exactly 2 * 2 = 4 entries: 3 is too few and 5 too many.
  t.SetPixels(std::vector<Color>(3, Color{1, 1, 1, 1}));
  t.SetPixels32(std::vector<Color32>(5, kWhite32));
  t.SetPixels32(1, 1, 2, 1, std::vector<Color32>(2, kWhite32));  // past the right edge
  t.SetPixels32(0, 0, 1, 1, std::vector<Color32>(2, kWhite32));  // too many bytes
  EXPECT_EQ(logged.size(), 5u);
  EXPECT_EQ(t.GetPixel32(0, 0), kClear32);
  // Writing outside is ignored; reading outside wraps (repeat by default, clamp on request).
  t.SetPixel32(0, 0, {7, 7, 7, 7});
  t.SetPixel32(5, 0, kWhite32);
  EXPECT_EQ(t.GetPixel32(2, 0).r, 7);
  t.wrapMode = TextureWrapMode::Clamp;
  EXPECT_EQ(t.GetPixel32(-3, -1).r, 7);
}

TEST_F(Texture2DTest, ANonReadableTextureLogsAndReadsNothing) {
  Texture2D t(2, 2);
  t.SetPixel32(0, 0, kWhite32);
  t.name = "picture";
  t.Apply(/*makeNoLongerReadable=*/true);
  EXPECT_FALSE(t.isReadable());

  EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
  EXPECT_TRUE(t.GetPixels().empty());
  EXPECT_TRUE(t.GetPixels32().empty());
  EXPECT_TRUE(t.EncodeToPNG().empty());
  t.SetPixel32(1, 1, kWhite32);
  // One message per refused call: three reads, the encoding and the write. Another pixel call
  // above would change this count.
  ASSERT_EQ(logged.size(), 5u);
  EXPECT_NE(logged[0].find("picture"), std::string::npos);
  // The pixels are still there for drawing.
  EXPECT_EQ(t.texels().At(0, 0), kWhite32);
  EXPECT_EQ(t.texels().At(1, 1), kClear32);
}

TEST_F(Texture2DTest, BilinearRescaleOfATinyKnownImage) {
  // 2 × 1, red 0 and 255: each new pixel reads the old picture at its centre, edges clamped.
  Texture2D up(2, 1);
  up.SetPixel32(0, 0, {0, 10, 0, 255});
  up.SetPixel32(1, 0, {255, 10, 0, 255});
  ASSERT_TRUE(up.Rescale(4, 1));
  ASSERT_EQ(up.width(), 4);
  std::vector<int> reds;
  for (int x = 0; x < 4; ++x) reds.push_back(up.GetPixel32(x, 0).r);
  // Pixel x samples the old picture at (x + 0.5) * 2 / 4 - 0.5, that is -0.25, 0.25, 0.75 and
  // 1.25. The ends clamp to 0 and 255; the middle ones give 63.75 and 191.25, rounded to 64 and
  // 191.
  EXPECT_EQ(reds, (std::vector<int>{0, 64, 191, 255}));
  EXPECT_EQ(up.GetPixel32(2, 0).g, 10);

  // 4 × 2 down to 2 × 1: each pixel averages a 2 × 2 block.
  Texture2D down(4, 2);
  const int values[4] = {0, 100, 200, 250};
  for (int x = 0; x < 4; ++x) {
    down.SetPixel32(x, 0, {static_cast<std::uint8_t>(values[x]), 0, 0, 255});
    down.SetPixel32(x, 1, {static_cast<std::uint8_t>(values[x]), 0, 0, 255});
  }
  ASSERT_TRUE(down.Rescale(2, 1));
  EXPECT_EQ(down.GetPixel32(0, 0).r, 50);
  EXPECT_EQ(down.GetPixel32(1, 0).r, 225);

  // Sampling between texel centres.
  Texture2D s(2, 1);
  s.SetPixel32(0, 0, {0, 0, 0, 255});
  s.SetPixel32(1, 0, {255, 0, 0, 255});
  // Clamp matters at u = 0, half a texel left of the first centre: repeat would mix in red from
  // the last texel.
  s.wrapMode = TextureWrapMode::Clamp;
  EXPECT_NEAR(s.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-6f);
  EXPECT_NEAR(s.GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 1e-6f);
}
