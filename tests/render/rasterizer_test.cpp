/*
 * Checks a rasterizer and its blend function by comparing exact bytes, so a rounding change of one
 * step fails a test. Two tests call BlendPixel alone; the others bind a Rasterizer to a
 * ColorBuffer, draw through a Material that names its shader, and read the pixels back. Expected
 * values come from hand-worked fractions, a reference formula with divisions, a pinned checksum,
 * or a single-threaded run of the same scene. Some tests register their own shaders, and the
 * fixture resets the registry around each test so those names do not carry over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/blend_mode.h"
#include "engine/render/material.h"
#include "engine/render/rasterizer.h"
#include "engine/render/shader_registry.h"
#include "engine/render/texture2d.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// Splits the quad along the diagonal from (x0, y0) to (x1, y1). Translucent quads come out right
// there only if pixels on that shared edge are drawn once, not blended twice.
void DrawQuad(Rasterizer& r, float x0, float y0, float x1, float y1, Color32 colour, const Material& m) {
  RasterVertex v[4] = {{x0, y0, 0, 0, colour}, {x1, y0, 1, 0, colour}, {x1, y1, 1, 1, colour}, {x0, y1, 0, 1, colour}};
  const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  r.DrawTriangles(v, idx, m);
}

// How many times each pixel was drawn, by a shader that adds 1 to red.
class CoverageCounter {
 public:
  // Members are initialised in declaration order, so buffer must stay declared above rasterizer,
  // which is built from it. The material names its shader before the body registers it, so the
  // name must not need resolving until a draw.
  CoverageCounter() : buffer(8, 8), rasterizer(buffer), material("Test/Count") {
    ShaderRegistry::Register("Test/Count", [](const FragmentInput& in, Color32& out) {
      // Starting from the destination turns red into a running count, and Replace stores that
      // count without weighting it by alpha.
      out = in.destination;
      out.r = static_cast<std::uint8_t>(out.r + 1);
      return true;
    }, BlendMode::Replace);
  }
  void Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
    rasterizer.DrawTriangle({ax, ay}, {bx, by}, {cx, cy}, material);
  }
  int At(int x, int y) const { return buffer.At(x, y).r; }

  ColorBuffer buffer;
  Rasterizer rasterizer;
  Material material;
};

}  // namespace

class RasterizerTest : public RenderFixture {};

TEST_F(RasterizerTest, StraightAlphaOverIsExact) {
  struct Case {
    Color32 src, dst, expected;
  };
  // The third row worked through: the source weighs 128·255 = 32640, the destination 128·127 =
  // 16256, together 48896. Red is 255·16256/48896 ≈ 84.8, blue 255·32640/48896 ≈ 170.2, and alpha
  // 48896/255 ≈ 191.7.
  const Case cases[] = {
      {{0, 0, 255, 128}, {255, 0, 0, 255}, {127, 0, 128, 255}},  // half blue over opaque red
      {{255, 0, 0, 128}, {0, 0, 0, 0}, {255, 0, 0, 128}},        // onto nothing: the source itself
      {{0, 0, 255, 128}, {255, 0, 0, 128}, {85, 0, 170, 192}},   // two half-transparent layers
      {{10, 20, 30, 255}, {200, 200, 200, 100}, {10, 20, 30, 255}},  // opaque source wins
      {{10, 20, 30, 0}, {200, 100, 50, 100}, {200, 100, 50, 100}},   // invisible source keeps dst
      {{0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlendPixel(BlendMode::AlphaBlend, c.src, c.dst), c.expected);
  }
  // Additive: weighted by source alpha, saturating.
  EXPECT_EQ(BlendPixel(BlendMode::Additive, {200, 100, 0, 128}, {100, 10, 5, 200}), (Color32{200, 60, 5, 255}));
}

TEST_F(RasterizerTest, OverMatchesTheExactFractionsForEveryPairOfAlphas) {
  // The blend avoids divisions; every pair of alphas, with channels at the ends and in between, must
  // give round((s·sa·255 + d·da·(255 − sa)) / A) and round(A / 255) as written with divisions.
  const std::uint8_t channels[] = {0, 1, 2, 63, 127, 128, 129, 191, 200, 253, 254, 255};
  int wrong = 0;
  for (std::uint32_t sa = 0; sa < 256; ++sa) {
    for (std::uint32_t da = 0; da < 256; ++da) {
      // The sum a is the resulting alpha scaled by 255. It peaks at 65025 and is zero only when
      // both alphas are zero.
      const std::uint64_t srcWeight = sa * 255, dstWeight = da * (255 - sa), a = srcWeight + dstWeight;
      for (std::uint8_t sc : channels) {
        for (std::uint8_t dc : channels) {
          // Swapping the values between channels tests each pair in both roles with one call; blue
          // gets sc on both sides, so blending equal values must return that value.
          const Color32 src{sc, dc, sc, static_cast<std::uint8_t>(sa)};
          const Color32 dst{dc, sc, sc, static_cast<std::uint8_t>(da)};
          Color32 expected = kClear32;
          if (a > 0) {
            // Adding half the divisor before the integer division rounds to nearest: floor((2n +
            // a) / 2a) equals floor(n/a + 1/2). The alpha below uses the same form with 255 as the
            // divisor.
            auto channel = [&](std::uint64_t s, std::uint64_t d) {
              return static_cast<std::uint8_t>((2 * (s * srcWeight + d * dstWeight) + a) / (2 * a));
            };
            expected = {channel(sc, dc), channel(dc, sc), channel(sc, sc),
                        static_cast<std::uint8_t>((2 * a + 255) / 510)};
          }
          // This changes the expectation only when da is 0 too: the colour stored under a zero
          // alpha must survive. For larger da the formula already yields dst.
          if (sa == 0) expected = dst;
          // The right side of && runs only on a mismatch, so wrong counts them all while just the
          // first five are printed. With about 9.4 million combinations, a systematic error would
          // otherwise flood the log.
          if (!(BlendPixel(BlendMode::AlphaBlend, src, dst) == expected) && ++wrong <= 5)
            ADD_FAILURE() << "sa " << sa << " da " << da << " sc " << int(sc) << " dc " << int(dc);
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// A pixel belongs to a quad when its centre does, so an edge at x = 4 includes column 3 (centre
// 3.5) and leaves out column 4 (centre 4.5). The quads overlap in columns 2..3 of rows 1..2, where
// blue is blended over red.
TEST_F(RasterizerTest, TwoOverlappingQuadsReadBackPixelForPixel) {
  ColorBuffer target(6, 4, Color32{0, 0, 0, 0});
  Rasterizer r(target);
  Material sprite("Sprites/Default");
  DrawQuad(r, 0, 0, 4, 4, {255, 0, 0, 128}, sprite);  // columns 0..3
  DrawQuad(r, 2, 1, 6, 3, {0, 0, 255, 128}, sprite);  // columns 2..5, rows 1..2

  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      bool first = x < 4;
      bool second = x >= 2 && y >= 1 && y <= 2;
      Color32 expected = kClear32;
      if (first && second) expected = {85, 0, 170, 192};
      else if (first) expected = {255, 0, 0, 128};
      else if (second) expected = {0, 0, 255, 128};
      EXPECT_EQ(target.At(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(RasterizerTest, AdditiveShaderAddsOnTopOfTheTarget) {
  ColorBuffer target(2, 2, Color32{100, 100, 100, 255});
  Rasterizer r(target);
  Material additive("Sprites/Additive");
  DrawQuad(r, 0, 0, 2, 2, {100, 200, 50, 255}, additive);
  DrawQuad(r, 0, 0, 1, 1, {100, 200, 50, 255}, additive);
  // Only the first quad reaches this pixel: red 100 + 100 = 200, green 100 + 200 saturates at 255,
  // blue 100 + 50 = 150. Pixel (0, 0) receives both quads, so its red saturates as well.
  EXPECT_EQ(target.At(1, 1), (Color32{200, 255, 150, 255}));
  EXPECT_EQ(target.At(0, 0), (Color32{255, 255, 200, 255}));
}

// A count of 0 inside the union is a gap between neighbours and 2 is a double draw. The shapes put
// shared edges or a shared vertex exactly on pixel centres, where only a consistent tie rule
// assigns each pixel to one triangle.
TEST_F(RasterizerTest, SharedEdgesAreDrawnExactlyOnce) {
  struct Case {
    const char* name;
    std::vector<std::array<float, 6>> triangles;
    int x0, y0, x1, y1;  // the pixels the union covers, inclusive
  };
  const Case cases[] = {
      {"quad split on its diagonal", {{0, 0, 4, 0, 4, 4}, {0, 0, 4, 4, 0, 4}}, 0, 0, 3, 3},
      {"vertical edge through pixel centres", {{0, 0, 2.5f, 0, 2.5f, 3}, {0, 0, 2.5f, 3, 0, 3},
                                                {2.5f, 0, 5, 0, 5, 3}, {2.5f, 0, 5, 3, 2.5f, 3}}, 0, 0, 4, 2},
      {"horizontal edge through pixel centres", {{0, 0, 3, 0, 3, 1.5f}, {0, 0, 3, 1.5f, 0, 1.5f},
                                                  {0, 1.5f, 3, 1.5f, 3, 4}, {0, 1.5f, 3, 4, 0, 4}}, 0, 0, 2, 3},
      {"fan around a pixel centre, mixed windings", {{2.5f, 2.5f, 0, 0, 5, 0}, {2.5f, 2.5f, 5, 5, 5, 0},
                                                     {2.5f, 2.5f, 5, 5, 0, 5}, {2.5f, 2.5f, 0, 5, 0, 0}}, 0, 0, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new counter per case starts from an untouched buffer, so counts from one shape cannot leak
    // into the next. It also registers the same shader name again each time.
    CoverageCounter counter;
    for (const auto& t : c.triangles) counter.Triangle(t[0], t[1], t[2], t[3], t[4], t[5]);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        bool inside = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
        EXPECT_EQ(counter.At(x, y), inside ? 1 : 0) << x << "," << y;
      }
    }
  }
}

TEST_F(RasterizerTest, DrawingIsClippedToTheTargetAndTheClipRectangle) {
  ColorBuffer target(4, 4, kClear32);
  Rasterizer r(target);
  Material sprite;
  // Far beyond every side, and absurd coordinates, without touching memory outside.
  DrawQuad(r, -100, -100, 100, 100, {10, 10, 10, 255}, sprite);
  // Products of these coordinates are around 1e60, beyond the range of a float, yet the triangle
  // must still cover the whole target.
  r.DrawTriangle({-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}, sprite);
  r.DrawTriangle({0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0, 4}, sprite);
  // White comes from the huge triangle, which gives no colour and covers the grey quad. The
  // triangle with a NaN corner must leave that result as it is.
  for (const auto& p : target.pixels) EXPECT_EQ(p, kWhite32);

  // The rectangle extends past the last row, so the target's own bounds cut it to rows 2 and 3.
  // Two columns by two rows leaves four black pixels.
  r.SetClipRect(1, 2, 2, 5);
  DrawQuad(r, 0, 0, 4, 4, {0, 0, 0, 255}, sprite);
  int black = 0;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      bool inClip = x >= 1 && x <= 2 && y >= 2;
      EXPECT_EQ(target.At(x, y).r, inClip ? 0 : 255) << x << "," << y;
      black += inClip ? 1 : 0;
    }
  }
  EXPECT_EQ(black, 4);
}

TEST_F(RasterizerTest, TexturesArePointOrBilinearSampledAndTinted) {
  auto texture = std::make_shared<Texture2D>(2, 2);
  texture->SetPixel32(0, 0, {255, 0, 0, 255});
  texture->SetPixel32(1, 0, {0, 255, 0, 255});
  texture->SetPixel32(0, 1, {0, 0, 255, 255});
  texture->SetPixel32(1, 1, {255, 255, 255, 255});
  // Bilinear reads at the border fall outside the texture, at −0.25 for pixel 0. Clamping makes
  // them repeat the edge texel instead of mixing in the opposite side.
  texture->wrapMode = TextureWrapMode::Clamp;
  Material sprite;
  sprite.SetMainTexture(texture);

  ColorBuffer target(4, 4, kClear32);
  Rasterizer r(target);
  texture->filterMode = FilterMode::Point;
  DrawQuad(r, 0, 0, 4, 4, kWhite32, sprite);
  // Pixel 1 has its centre at u = 1.5/4 = 0.375, texel position 0.75, so it reads texel 0; pixel 2
  // is at 0.625, position 1.25, and reads texel 1.
  EXPECT_EQ(target.At(1, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(target.At(2, 1), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(target.At(1, 2), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(target.At(3, 3), kWhite32);

  // Bilinear: pixel (1, 0) reads at texel position (0.25, −0.25) → clamped row 0, 3/4 red, 1/4 green.
  texture->filterMode = FilterMode::Bilinear;
  DrawQuad(r, 0, 0, 4, 4, kWhite32, sprite);
  // The texels are opaque, so this draw fully replaces the point-sampled one. 255·3/4 = 191.25
  // gives 191 and 255/4 = 63.75 gives 64.
  EXPECT_EQ(target.At(1, 0), (Color32{191, 64, 0, 255}));
  EXPECT_EQ(target.At(0, 0), (Color32{255, 0, 0, 255}));

  // Vertex colour and the material's "_Color" multiply the texel.
  sprite.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  // The tinted result is translucent, so it needs a clear target; over the opaque pixels drawn
  // above it would blend and hide the source alpha of 128·0.5 = 64.
  ColorBuffer tinted(4, 4, kClear32);
  Rasterizer rt(tinted);
  texture->filterMode = FilterMode::Point;
  DrawQuad(rt, 0, 0, 4, 4, {255, 255, 255, 128}, sprite);
  EXPECT_EQ(tinted.At(3, 3), (Color32{255, 255, 255, 64}));
}

TEST_F(RasterizerTest, VertexColoursInterpolateAndAShaderCanDiscard) {
  ColorBuffer target(4, 1, kClear32);
  Rasterizer r(target);
  Material sprite;
  RasterVertex v[4] = {{0, 0, 0, 0, {0, 0, 0, 255}}, {4, 0, 1, 0, {255, 0, 0, 255}},
                       {4, 1, 1, 1, {255, 0, 0, 255}}, {0, 1, 0, 1, {0, 0, 0, 255}}};
  const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  r.DrawTriangles(v, idx, sprite);
  // Centres at 1/8, 3/8, 5/8, 7/8 of the way.
  EXPECT_EQ(target.At(0, 0).r, 32);
  // 255·3/8 = 95.6 rounds to 96; the neighbours follow from 31.9, 159.4 and 223.1.
  EXPECT_EQ(target.At(1, 0).r, 96);
  EXPECT_EQ(target.At(2, 0).r, 159);
  EXPECT_EQ(target.At(3, 0).r, 223);

  ShaderRegistry::Register("Test/LeftHalf", [](const FragmentInput& in, Color32& out) {
    out = {0, 255, 0, 255};
    // Returning false drops the fragment even though out was already written. Pixel 1 has u =
    // 0.375 and turns green; pixel 2 has u = 0.625 and keeps the green of 0 from the earlier draw.
    return in.u < 0.5f;
  });
  Material half("Test/LeftHalf");
  r.DrawTriangles(v, idx, half);
  EXPECT_EQ(target.At(1, 0).g, 255);
  EXPECT_EQ(target.At(2, 0).g, 0);

  Material missing("Test/NoSuchShader");
  r.DrawTriangles(v, idx, missing);
  // Two triangles with an unknown shader must log one message, not one per triangle or fragment.
  // The count spans the whole test, so the earlier draws must have logged nothing.
  EXPECT_EQ(logged.size(), 1u);
}

TEST_F(RasterizerTest, RotatedTexturedSceneGivesPinnedBytes) {
  // A fixed scene of rotated, bilinear, alpha-blended triangles; the checksum pins the output so a
  // change of arithmetic anywhere (or a machine that rounds differently) shows up.
  auto texture = std::make_shared<Texture2D>(5, 3);
  // The largest values, 200, 180, 136 and 180, all fit a byte, and the partial alphas make every
  // texel take part in blending.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      texture->SetPixel32(x, y, {static_cast<std::uint8_t>(50 * x), static_cast<std::uint8_t>(90 * y),
                                 static_cast<std::uint8_t>(17 * x * y), static_cast<std::uint8_t>(120 + 30 * y)});
  Material sprite;
  sprite.SetMainTexture(texture);
  ColorBuffer target(32, 24, Color32{20, 30, 40, 255});
  Rasterizer r(target);
  // Rotations by 0.37 rad steps, written out so no maths library is involved.
  const float rotations[6][2] = {{1.000000f, 0.000000f}, {0.932327f, 0.361615f}, {0.738469f, 0.674288f},
                                 {0.444662f, 0.895699f}, {0.090672f, 0.995881f}, {-0.275590f, 0.961275f}};
  for (int i = 0; i < 6; ++i) {
    float cx = 8.0f + 3.1f * static_cast<float>(i), cy = 12.0f;
    // Here c and s are the cosine and sine scaled by half the side, 7.3, so each corner below is
    // (±1, ±1) rotated about (cx, cy). Centres move 3.1 per step against a side of 14.6, so
    // neighbouring quads overlap and draw order affects the checksum.
    float c = rotations[i][0] * 7.3f, s = rotations[i][1] * 7.3f;
    Color32 tint{255, static_cast<std::uint8_t>(255 - 30 * i), 200, static_cast<std::uint8_t>(100 + 25 * i)};
    RasterVertex v[4] = {{cx - c + s, cy - s - c, 0, 0, tint}, {cx + c + s, cy + s - c, 1, 0, tint},
                         {cx + c - s, cy + s + c, 1, 1, tint}, {cx - c - s, cy - s + c, 0, 1, {0, 255, 0, 255}}};
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    r.DrawTriangles(v, idx, sprite);
  }
  // Xor followed by multiply makes the hash depend on the order of bytes as well as their values.
  // Unsigned 64-bit overflow wraps by definition, so the result is the same on each platform.
  std::uint64_t hash = 1469598103934665603ull;
  for (const auto& p : target.pixels) {
    for (std::uint8_t b : {p.r, p.g, p.b, p.a}) hash = (hash ^ b) * 1099511628211ull;
  }
  EXPECT_EQ(hash, 7468052623570866301ull) << "pinned checksum";
}

TEST_F(RasterizerTest, ADrawListOnSeveralThreadsGivesTheBytesOfOneThread) {
  auto texture = std::make_shared<Texture2D>(4, 4);
  for (int i = 0; i < 16; ++i) texture->SetPixel32(i % 4, i / 4, {static_cast<std::uint8_t>(i * 16), 90, 200,
                                                                  static_cast<std::uint8_t>(60 + i * 12)});
  Material sprite;
  sprite.SetMainTexture(texture);
  Material additive("Sprites/Additive");
  DrawList list;
  for (int i = 0; i < 40; ++i) {
    float x = static_cast<float>((i * 37) % 90), y = static_cast<float>((i * 53) % 170);
    float size = 10.0f + static_cast<float>(i % 7) * 6.0f;
    Color32 c{255, static_cast<std::uint8_t>(i * 6), 255, static_cast<std::uint8_t>(90 + i * 4)};
    RasterVertex v[4] = {{x, y, 0, 0, c}, {x + size, y + 3, 1, 0, c}, {x + size - 4, y + size, 1, 1, c},
                         {x - 2, y + size - 3, 0, 1, {0, 0, 255, 255}}};
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    // Mixing additive draws into translucent ones makes overlapping pixels depend on order, so
    // threads must keep the list order within each pixel to match.
    list.AddTriangles(v, idx, i % 5 == 0 ? additive : sprite);
  }
  ColorBuffer one(100, 200, Color32{5, 5, 5, 255});
  // The copy is taken before either draw, so both runs start from identical bytes.
  ColorBuffer many = one;
  Rasterizer(one).Draw(list, 1);
  Rasterizer r(many);
  r.Draw(list, 5);
  EXPECT_EQ(many.pixels, one.pixels);
  // Two runs that drew nothing would also compare equal; this rules that out.
  EXPECT_GT(r.fragmentCount(), 0u);
}
