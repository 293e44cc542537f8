/*
 * Encodes small two-colour pictures as JPEG and loads them back through the texture class,
 * checking size, format, row order and colour. A second test feeds damaged bytes both to the
 * decoder directly and to a texture that already has a size, which must survive the failure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image_codec.h"
#include "engine/render/jpeg_codec.h"
#include "engine/render/texture2d.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// Top half red, bottom half blue: the JPEG's first row is the top one, ours the bottom one.
ColorBuffer TwoBands(int width, int height) {
  ColorBuffer pixels(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.At(x, y) = y >= height / 2 ? Color32(220, 10, 10) : Color32(10, 10, 220);
  return pixels;
}

class JpegCodecTest : public RenderFixture {};

TEST_F(JpegCodecTest, ColourAndGrayFilesDecodeToOpaqueRgbaWithTheBottomRowFirst) {
  for (const bool gray : {false, true}) {
    SCOPED_TRACE(gray ? "gray" : "colour");
    std::string error;
    const auto jpeg = JpegCodec::Encode(TwoBands(24, 16), 95, gray, error);
    ASSERT_FALSE(jpeg.empty()) << error;
    Texture2D texture;
    ASSERT_TRUE(texture.LoadImage(jpeg));
    EXPECT_EQ(texture.width(), 24);
    EXPECT_EQ(texture.height(), 16);
    EXPECT_EQ(texture.format(), TextureFormat::RGB8);
    // Red fills rows 8 to 15 and blue rows 0 to 7. Rows 14 and 1 lie well inside their bands, away
    // from the edge where lossy compression mixes colours.
    const Color32 top = texture.GetPixel32(4, 14);
    const Color32 bottom = texture.GetPixel32(4, 1);
    EXPECT_EQ(top.a, 255);
    if (gray) {
      EXPECT_EQ(top.r, top.b);
      // 0.299 × 220 + 0.587 × 10 + 0.114 × 10 is about 72.8.
      EXPECT_NEAR(top.r, 73, 4);  // the luma of the red band
    } else {
      EXPECT_GT(top.r, 200);
      EXPECT_LT(top.b, 40);
      EXPECT_GT(bottom.b, 200);
      EXPECT_LT(bottom.r, 40);
    }
  }
}

TEST_F(JpegCodecTest, DamagedDataIsReportedAndLeavesTheTextureAlone) {
  std::string error;
  const auto jpeg = JpegCodec::Encode(TwoBands(16, 16), 90, false, error);
  struct Case {
    const char* label;
    std::vector<std::uint8_t> data;
  };
  std::vector<std::uint8_t> scrambled = jpeg;
  // Starting at index 3 keeps the opening FF D8 FF, so the data still looks like a JPEG and has to
  // fail further in.
  for (std::size_t i = 3; i < scrambled.size(); i += 3) scrambled[i] ^= 0x5A;
  const Case cases[] = {
      {"empty", {}},
      {"only the start marker", {0xFF, 0xD8, 0xFF}},
      {"cut in the header", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 40)},
      {"scrambled", scrambled},
      {"neither format", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PngImage image;
    std::string reason;
    EXPECT_FALSE(ImageCodec::Decode(c.data, image, reason));
    EXPECT_FALSE(reason.empty());
    // A size unlike the 16 × 16 source, so a partly applied load would show in the width.
    Texture2D texture(3, 3);
    EXPECT_FALSE(texture.LoadImage(c.data));
    EXPECT_EQ(texture.width(), 3);
  }
}

}  // namespace
