#include <gtest/gtest.h>

#include <memory>

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader_registry.h"
#include "engine/render/texture2d.h"
#include "render_fixture.h"

using namespace engine;

class RenderTextureTest : public RenderFixture {};

TEST_F(RenderTextureTest, TemporaryPoolReusesReleasedTexturesOfTheSameSizeAndDepth) {
  auto a = RenderTexture::GetTemporary(64, 32);
  auto b = RenderTexture::GetTemporary(64, 32);
  EXPECT_NE(a, b);  // both handed out at once
  EXPECT_EQ(a->width(), 64);
  EXPECT_EQ(a->height(), 32);

  a->Clear(Color32{1, 2, 3, 4});
  RenderTexture::ReleaseTemporary(a);
  RenderTexture::ReleaseTemporary(a);  // twice: ignored
  auto withDepth = RenderTexture::GetTemporary(64, 32, 24);
  auto otherSize = RenderTexture::GetTemporary(32, 64);
  EXPECT_NE(withDepth, a);
  EXPECT_NE(otherSize, a);
  EXPECT_EQ(withDepth->depth(), 24);

  auto again = RenderTexture::GetTemporary(64, 32);
  EXPECT_EQ(again, a);
  EXPECT_EQ(again->texels().At(5, 5), (Color32{1, 2, 3, 4}));  // keeps what it held
  EXPECT_NE(RenderTexture::GetTemporary(64, 32), a);                 // a is in use again

  // Releasing something the pool never handed out does nothing.
  RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(64, 32));
  EXPECT_EQ(RenderContext::Current().temporaryPool().freeCount(), 0u);

  RenderContext::Reset();
  EXPECT_NE(RenderTexture::GetTemporary(64, 32), a);
}

TEST_F(RenderTextureTest, ThePoolMatchesTheColourFormatToo) {
  const RenderTextureDescriptor rgb565{64, 32, RenderTextureFormat::RGB565, 0};
  auto plain = RenderTexture::GetTemporary(64, 32);
  auto packed = RenderTexture::GetTemporary(rgb565);
  EXPECT_EQ(plain->format(), RenderTextureFormat::RGBA8);
  EXPECT_EQ(packed->format(), RenderTextureFormat::RGB565);
  RenderTexture::ReleaseTemporary(plain);
  RenderTexture::ReleaseTemporary(packed);
  EXPECT_EQ(RenderTexture::GetTemporary(rgb565), packed);
  EXPECT_EQ(RenderTexture::GetTemporary(64, 32), plain);
  EXPECT_NE(RenderTexture::GetTemporary(rgb565), packed) << "in use again";
}

TEST_F(RenderTextureTest, Rgb565StoresColoursQuantisedToFiveSixFiveAndOpaque) {
  struct Case {
    Color32 written, stored;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 255}},
      {{255, 255, 255, 255}, {255, 255, 255, 255}},
      {{4, 3, 4, 128}, {0, 4, 0, 255}},            // 4 of 255 is below half a 5-bit step, 3 above half a 6-bit one
      {{5, 2, 5, 255}, {8, 0, 8, 255}},            // and the other way round
      {{100, 100, 100, 255}, {99, 101, 99, 255}},  // 12/31 and 25/63 read back
  };
  RenderTexture packed(2, 1, 0, RenderTextureFormat::RGB565);
  RenderTexture plain(2, 1);
  EXPECT_EQ(packed.texels().At(0, 0), (Color32{0, 0, 0, 255})) << "a new texture is opaque black";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.written.r) << "," << int(c.written.g) << "," << int(c.written.b));
    packed.Clear(c.written);
    EXPECT_EQ(packed.texels().At(1, 0), c.stored);
    plain.Clear(c.written);
    EXPECT_EQ(plain.texels().At(1, 0), c.written);
    // A renderer's rows are stored quantised once it reports them.
    packed.drawingBuffer().At(0, 0) = c.written;
    packed.MarkRowsChanged(0, 0);
    EXPECT_EQ(packed.texels().At(0, 0), c.stored);
  }
}

TEST_F(RenderTextureTest, ReadPixelsCopiesABlockOfTheActiveTarget) {
  auto target = std::make_shared<RenderTexture>(4, 4);
  target->Clear(Color32{10, 10, 10, 255});
  target->colorBuffer().At(2, 3) = {200, 0, 0, 255};
  RenderTexture::SetActive(target);

  Texture2D copy(3, 3);
  copy.ReadPixels(1, 2, 2, 2, 1, 0);
  EXPECT_EQ(copy.GetPixel32(2, 1), (Color32{200, 0, 0, 255}));
  EXPECT_EQ(copy.GetPixel32(1, 0), (Color32{10, 10, 10, 255}));
  EXPECT_EQ(copy.GetPixel32(0, 0), kClear32);  // left of the destination block

  // A block reaching past the source keeps only what exists; no active target reads the screen.
  Texture2D edge(2, 2);
  edge.ReadPixels(3, 3, 2, 2, 0, 0);
  EXPECT_EQ(edge.GetPixel32(0, 0), (Color32{10, 10, 10, 255}));
  EXPECT_EQ(edge.GetPixel32(1, 1), kClear32);

  RenderTexture::SetActive(nullptr);
  RenderContext::Current().SetScreenSize(2, 2);
  RenderContext::Current().screen().At(0, 0) = {1, 2, 3, 255};
  Texture2D fromScreen(1, 1);
  fromScreen.ReadPixels(0, 0, 1, 1, 0, 0);
  EXPECT_EQ(fromScreen.GetPixel32(0, 0), (Color32{1, 2, 3, 255}));
}

TEST_F(RenderTextureTest, BlitCopiesScalesOrShadesAndActivatesTheDestination) {
  Texture2D source(2, 2);
  source.SetPixel32(0, 0, {255, 0, 0, 255});
  source.SetPixel32(1, 0, {0, 255, 0, 255});
  source.SetPixel32(0, 1, {0, 0, 255, 128});
  source.SetPixel32(1, 1, {9, 9, 9, 9});

  // Same size: an exact copy, alpha included (no blending).
  auto same = std::make_shared<RenderTexture>(2, 2);
  same->Clear(Color32{50, 50, 50, 255});
  Graphics::Blit(source, same);
  EXPECT_EQ(RenderTexture::active(), same);
  EXPECT_EQ(same->texels().pixels, source.texels().pixels);

  // Larger: sampled with the source's filter mode.
  source.filterMode = FilterMode::Point;
  auto big = std::make_shared<RenderTexture>(4, 4);
  Graphics::Blit(source, big);
  EXPECT_EQ(big->texels().At(1, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(big->texels().At(3, 2), (Color32{9, 9, 9, 9}));

  // With a material: its shader draws the source over what the destination holds.
  auto over = std::make_shared<RenderTexture>(2, 2);
  over->Clear(Color32{255, 0, 0, 255});
  Material sprite("Sprites/Default");
  Graphics::Blit(source, over, &sprite);
  EXPECT_EQ(over->texels().At(0, 1), (Color32{127, 0, 128, 255}));
  EXPECT_EQ(over->texels().At(0, 0), (Color32{255, 0, 0, 255}));

  // Then reading back goes through the active target, like copying a picture to the CPU.
  Texture2D readBack(2, 2);
  readBack.ReadPixels(0, 0, 2, 2, 0, 0);
  EXPECT_EQ(readBack.GetPixel32(0, 1), (Color32{127, 0, 128, 255}));

  Graphics::ClearActive(Color32{0, 0, 0, 0});
  EXPECT_EQ(over->texels().At(1, 1), kClear32);
}
