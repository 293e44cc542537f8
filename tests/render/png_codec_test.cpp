/*
 * Checks the PNG encoder and decoder against libpng's simplified API, used here as an independent
 * reader and writer. Pictures are encoded and read back both by libpng and by the texture class,
 * files written by libpng are loaded to test format conversion, and damaged bytes must be refused
 * without touching the texture. Textures keep the bottom row first while PNG stores the top row
 * first, so comparisons with libpng's raw bytes have to flip the rows.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "engine/render/png_codec.h"
#include "engine/render/texture2d.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// A 3 × 2 picture whose pixels all differ, with varied alpha.
Texture2D MakePicture(TextureFormat format) {
  Texture2D t(3, 2, format);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Values stay within a byte: pixel (2, 1) gets red 81, green 107, blue 123 and alpha 255 -
      // 50 × 5 = 5.
      t.SetPixel32(x, y, {static_cast<std::uint8_t>(40 * x + 1), static_cast<std::uint8_t>(100 * y + 7),
                          static_cast<std::uint8_t>(x * y * 60 + 3), static_cast<std::uint8_t>(255 - 50 * (x + 3 * y))});
    }
  }
  return t;
}

// Reads PNG bytes with libpng's own simplified reader (top row first), independent of the codec.
std::vector<std::uint8_t> ReadWithLibpng(const std::vector<std::uint8_t>& data, png_uint_32& w, png_uint_32& h,
                                         png_uint_32 format) {
  // libpng needs the struct zeroed and its version set before the first call. The wanted format is
  // set between begin and finish, because begin fills in the file's own format and finish converts
  // to the one it finds. The buffer size depends on that format too, so it is computed afterwards.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // EXPECT rather than ASSERT, since gtest's fatal checks can only return from a void function.
  EXPECT_NE(png_image_begin_read_from_memory(&image, data.data(), data.size()), 0);
  image.format = format;
  w = image.width;
  h = image.height;
  std::vector<std::uint8_t> out(PNG_IMAGE_SIZE(image));
  EXPECT_NE(png_image_finish_read(&image, nullptr, out.data(), 0, nullptr), 0);
  return out;
}

// Writes twice: the first pass only measures the size, the second fills the buffer, which is then
// cut to the length actually written. The zero after the size asks for no reduction to 8 bits, so
// linear formats stay at 16 bits per sample.
std::vector<std::uint8_t> WriteWithLibpng(png_uint_32 w, png_uint_32 h, png_uint_32 format, const void* pixels,
                                          const void* colormap = nullptr, png_uint_32 colormapEntries = 0) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = format;
  image.colormap_entries = colormapEntries;
  png_alloc_size_t size = 0;
  EXPECT_NE(png_image_write_get_memory_size(image, size, 0, pixels, 0, colormap), 0);
  std::vector<std::uint8_t> out(size);
  EXPECT_NE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colormap), 0);
  out.resize(size);
  return out;
}

}  // namespace

class PngCodecTest : public RenderFixture {};

TEST_F(PngCodecTest, RgbaRoundTripKeepsEveryByteAndTheBottomRowOrigin) {
  Texture2D picture = MakePicture(TextureFormat::RGBA8);
  std::vector<std::uint8_t> png = picture.EncodeToPNG();
  ASSERT_FALSE(png.empty());

  // The file stores the top row first: texture row 1 is PNG row 0.
  png_uint_32 w = 0, h = 0;
  std::vector<std::uint8_t> raw = ReadWithLibpng(png, w, h, PNG_FORMAT_RGBA);
  ASSERT_EQ(w, 3u);
  ASSERT_EQ(h, 2u);
  // raw begins with PNG row 0, so its first four bytes must be texture pixel (0, 1).
  Color32 topLeft = picture.GetPixel32(0, 1);
  EXPECT_EQ(raw[0], topLeft.r);
  EXPECT_EQ(raw[1], topLeft.g);
  EXPECT_EQ(raw[3], topLeft.a);

  Texture2D loaded;
  ASSERT_TRUE(loaded.LoadImage(png));
  EXPECT_EQ(loaded.format(), TextureFormat::RGBA8);
  EXPECT_EQ(loaded.width(), 3);
  EXPECT_EQ(loaded.height(), 2);
  EXPECT_EQ(loaded.GetPixels32(), picture.GetPixels32());
  EXPECT_TRUE(logged.empty());
}

TEST_F(PngCodecTest, RgbRoundTripHasNoAlphaChannel) {
  Texture2D picture = MakePicture(TextureFormat::RGB8);
  std::vector<std::uint8_t> png = picture.EncodeToPNG();
  // Colour type byte of IHDR: 2 is RGB.
  ASSERT_GT(png.size(), 26u);
  // Offset 25 is the 8-byte signature, 4 bytes of chunk length, 4 of type, 4 each of width and
  // height, and 1 of bit depth.
  EXPECT_EQ(png[25], 2);

  // Starts with the other format and size, so both must be taken from the file.
  Texture2D loaded(1, 1, TextureFormat::RGBA8);
  ASSERT_TRUE(loaded.LoadImage(png));
  EXPECT_EQ(loaded.format(), TextureFormat::RGB8);
  EXPECT_EQ(loaded.GetPixels32(), picture.GetPixels32());
  // This pixel was set with alpha 5, but an RGB texture has no place for it and reads as opaque.
  EXPECT_EQ(loaded.GetPixel32(2, 1).a, 255);
}

TEST_F(PngCodecTest, EmptyPictureRoundTripsThroughAValidFile) {
  // PNG does not allow a zero width or height, so an empty picture is written as a 1 × 1 file.
  // Loading it must give 0 × 0 again, so the size in the header alone does not decide the result.
  Texture2D empty(0, 0);
  std::vector<std::uint8_t> png = empty.EncodeToPNG();
  ASSERT_FALSE(png.empty());

  // Any PNG reader sees one transparent pixel.
  png_uint_32 w = 0, h = 0;
  std::vector<std::uint8_t> raw = ReadWithLibpng(png, w, h, PNG_FORMAT_RGBA);
  EXPECT_EQ(w, 1u);
  EXPECT_EQ(h, 1u);
  EXPECT_EQ(raw[3], 0);

  Texture2D loaded(4, 4);
  ASSERT_TRUE(loaded.LoadImage(png));
  EXPECT_EQ(loaded.width(), 0);
  EXPECT_EQ(loaded.height(), 0);
  EXPECT_TRUE(loaded.GetPixels32().empty());

  // A genuine 1 × 1 transparent picture stays 1 × 1.
  Texture2D one(1, 1);
  Texture2D reloaded;
  ASSERT_TRUE(reloaded.LoadImage(one.EncodeToPNG()));
  EXPECT_EQ(reloaded.width(), 1);
}

TEST_F(PngCodecTest, DamagedDataIsReportedAndLeavesTheTextureAlone) {
  std::vector<std::uint8_t> good = MakePicture(TextureFormat::RGBA8).EncodeToPNG();
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<std::uint8_t> corruptData = good;
  // The closing IEND chunk takes the last 12 bytes and the chunk before it ends with a 4-byte CRC,
  // so this position is four bytes ahead of that CRC.
  corruptData[corruptData.size() - 20] ^= 0x5A;  // inside the image data: CRC no longer matches
  // Eight bytes are just the PNG signature: the format is recognised, but no chunk follows.
  std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 8);
  std::vector<std::uint8_t> notPng = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};

  for (const auto& bad : {truncated, corruptData, headerOnly, notPng, std::vector<std::uint8_t>{}}) {
    SCOPED_TRACE(bad.size());
    PngImage image;
    std::string error;
    EXPECT_FALSE(PngCodec::Decode(bad, image, error));
    EXPECT_FALSE(error.empty());

    Texture2D texture(2, 2);
    // A marked pixel shows that the contents survive a failed load, not only the size.
    texture.SetPixel32(1, 1, {9, 9, 9, 9});
    // Clears what earlier rounds logged, so the single line counted below comes from LoadImage.
    logged.clear();
    EXPECT_FALSE(texture.LoadImage(bad));
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.GetPixel32(1, 1), (Color32{9, 9, 9, 9}));
  }
}

TEST_F(PngCodecTest, PaletteGrayAndSixteenBitFilesAreConvertedToEightBitColour) {
  // Gray, 2 × 1.
  const std::uint8_t gray[2] = {0, 200};
  // The same texture is loaded again for each file, so every load must replace the size and format
  // left by the one before.
  Texture2D t;
  ASSERT_TRUE(t.LoadImage(WriteWithLibpng(2, 1, PNG_FORMAT_GRAY, gray)));
  EXPECT_EQ(t.format(), TextureFormat::RGB8);
  EXPECT_EQ(t.GetPixel32(1, 0), (Color32{200, 200, 200, 255}));

  // Gray with alpha.
  const std::uint8_t grayAlpha[2] = {50, 100};
  ASSERT_TRUE(t.LoadImage(WriteWithLibpng(1, 1, PNG_FORMAT_GA, grayAlpha)));
  EXPECT_EQ(t.format(), TextureFormat::RGBA8);
  EXPECT_EQ(t.GetPixel32(0, 0), (Color32{50, 50, 50, 100}));

  // Palette with a transparent entry, 2 × 1.
  const std::uint8_t colormap[8] = {10, 20, 30, 255, 40, 50, 60, 0};
  // The first pixel uses palette entry 1, whose alpha is 0, and the second uses entry 0, which is
  // opaque. One transparent entry is enough to make the result RGBA.
  const std::uint8_t indices[2] = {1, 0};
  ASSERT_TRUE(t.LoadImage(WriteWithLibpng(2, 1, PNG_FORMAT_RGBA_COLORMAP, indices, colormap, 2)));
  EXPECT_EQ(t.format(), TextureFormat::RGBA8);
  EXPECT_EQ(t.GetPixel32(0, 0).a, 0);
  EXPECT_EQ(t.GetPixel32(1, 0), (Color32{10, 20, 30, 255}));

  // 16-bit samples are scaled to 8 bits (65535 → 255, 128 × 257 → 128), not truncated.
  const std::uint16_t deep[3] = {0, 65535, 128 * 257};
  ASSERT_TRUE(t.LoadImage(WriteWithLibpng(3, 1, PNG_FORMAT_LINEAR_Y, deep)));
  EXPECT_EQ(t.GetPixel32(0, 0).r, 0);
  EXPECT_EQ(t.GetPixel32(1, 0).r, 255);
  EXPECT_EQ(t.GetPixel32(2, 0).r, 128);
}

// The fast encode splits the rows into bands deflated apart; libpng's own reader must see one
// valid stream whatever the height (fewer rows than bands, a remainder) and keep every byte.
TEST_F(PngCodecTest, FastEncodeIsOneValidFileForLibpngAtEverySize) {
  struct Case {
    int width;
    int height;
    bool alpha;
  };
  // 257 is prime, so the last case leaves a remainder for any split into 2 to 256 bands.
  const Case cases[] = {{1, 1, true}, {5, 3, false}, {7, 9, true}, {33, 64, false}, {300, 257, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + (c.alpha ? " RGBA" : " RGB"));
    ColorBuffer pixels(c.width, c.height);
    // A fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::uint32_t seed = 5;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        seed = seed * 1664525u + 1013904223u;
        // Flat runs and noise, so both kinds of deflate output occur.
        const auto noise = static_cast<std::uint8_t>(seed >> 24);
        // Within each 16 columns the first eight are flat and the rest noisy. Pictures up to eight
        // wide are therefore flat throughout.
        pixels.At(x, y) = x % 16 < 8 ? Color32(10, 20, 30, c.alpha ? 128 : 255) : Color32(noise, x, y, noise);
        // libpng fills in 255 when an RGB file is read as RGBA, so the expected pixel must be
        // opaque as well.
        if (!c.alpha) pixels.At(x, y).a = 255;
      }
    std::string error;
    const std::vector<std::uint8_t> png = PngCodec::EncodeFast(pixels, c.alpha, error);
    ASSERT_FALSE(png.empty()) << error;
    png_uint_32 w = 0;
    png_uint_32 h = 0;
    const auto read = ReadWithLibpng(png, w, h, PNG_FORMAT_RGBA);
    ASSERT_EQ(static_cast<int>(w), c.width);
    ASSERT_EQ(static_cast<int>(h), c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // Flips the row and steps four bytes per pixel: in the 5 × 3 case pixel (0, 0) is in PNG
        // row 2, at byte (2 × 5 + 0) × 4 = 40.
        const std::uint8_t* p = &read[(static_cast<std::size_t>(c.height - 1 - y) * c.width + x) * 4];
        const Color32 want = pixels.At(x, y);
        ASSERT_EQ(Color32(p[0], p[1], p[2], p[3]), want) << x << "," << y;
      }
  }
}
