/*
 * Checks that a texture can be copied into a readable one with identical pixels, whether the
 * source is an unreadable texture or a render texture. The copy goes through a temporary render
 * target, so the tests also check that the active target is restored and the temporary is given
 * back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "animation/readable_texture.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"
#include "render/render_fixture.h"

using engine::Color32;
using External::ReadableTexture;

class ReadableTextureTest : public RenderFixture {};

TEST_F(ReadableTextureTest, CopiesTheSameSizeAndPixelsOfATextureThatCannotBeRead) {
  auto source = std::make_shared<engine::Texture2D>(3, 2);
  // Red gives the column, green the row, and alpha runs from 60 to 210, so a flipped, shifted or
  // alpha-blended copy would not match.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      source->SetPixel32(x, y, Color32{static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(100 * y), 7,
                                       static_cast<std::uint8_t>(60 + 30 * x + 90 * y)});
  source->Apply(/*makeNoLongerReadable=*/true);
  ASSERT_FALSE(source->isReadable());

  auto copy = ReadableTexture::MakeTextureReadable(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), source.get());
  EXPECT_TRUE(copy->isReadable());
  EXPECT_EQ(copy->format(), engine::TextureFormat::RGBA8);
  EXPECT_EQ(copy->width(), 3);
  EXPECT_EQ(copy->height(), 2);
  // At least one update shows that the pixels were applied to the copy, not just set in it.
  EXPECT_GE(copy->updateCount(), 1u);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(copy->GetPixel32(x, y), source->texels().At(x, y)) << x << "," << y;

  // The copy is the caller's own: writing it leaves the source alone.
  copy->SetPixel32(0, 0, Color32{1, 2, 3, 4});
  // The source's first pixel still has the values the loop gave it at x = 0, y = 0.
  EXPECT_EQ(source->texels().At(0, 0), (Color32{0, 0, 7, 60}));
  EXPECT_TRUE(logged.empty());
}

TEST_F(ReadableTextureTest, LeavesTheCallersRenderTargetActiveAndReleasesItsTemporary) {
  auto mine = std::make_shared<engine::RenderTexture>(8, 8);
  engine::RenderTexture::SetActive(mine);
  auto source = std::make_shared<engine::RenderTexture>(4, 4);
  source->Clear(Color32{9, 9, 9, 255});

  auto copy = ReadableTexture::MakeTextureReadable(source);
  EXPECT_EQ(engine::RenderTexture::active(), mine);
  EXPECT_EQ(copy->GetPixel32(3, 3), (Color32{9, 9, 9, 255}));
  // The temporary went back to the pool: the next request of that size gets it again.
  auto again = engine::RenderTexture::GetTemporary(4, 4);
  // The first temporary is still held, so this request has to get another one. The colour left in
  // the first identifies it as the one the copy went through.
  auto fresh = engine::RenderTexture::GetTemporary(4, 4);
  EXPECT_NE(again, fresh);
  EXPECT_EQ(again->texels().At(0, 0), (Color32{9, 9, 9, 255}));

  // Having no active target is a state to restore as well.
  engine::RenderTexture::SetActive(nullptr);
  ReadableTexture::MakeTextureReadable(source);
  EXPECT_EQ(engine::RenderTexture::active(), nullptr);
}

TEST_F(ReadableTextureTest, NoTextureGivesNoCopy) { EXPECT_EQ(ReadableTexture::MakeTextureReadable(nullptr), nullptr); }
