// Every drawing path of the rasteriser (filters, wraps, blend modes, colour and tint combinations,
// masks, the inline sprite fragment and a shader's own fragment, one thread or several) gives pinned
// bytes, so a faster path that changes one byte anywhere shows up here.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/builtin_shaders.h"
#include "engine/render/material.h"
#include "engine/render/rasterizer.h"
#include "engine/render/shader_registry.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_sampler.h"
#include "render_fixture.h"

using namespace engine;

namespace {

std::uint64_t Hash(const ColorBuffer& buffer) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const auto& p : buffer.pixels)
    for (std::uint8_t b : {p.r, p.g, p.b, p.a}) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

// 13 × 11 texels of every kind of alpha: clear, opaque and in between; with `blocks`, in blocks of
// 3 × 2 equal texels (so most bilinear taps fall on one texel).
std::shared_ptr<Texture2D> PathTexture(FilterMode filter, TextureWrapMode wrap, bool blocks = false) {
  auto t = std::make_shared<Texture2D>(13, 11);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 13; ++x) {
      const int bx = blocks ? x / 3 * 3 : x, by = blocks ? y / 2 * 2 : y;
      const int k = bx * 11 + by;
      const std::uint8_t alpha = k % 5 == 0 ? 0 : k % 5 == 1 ? 255 : static_cast<std::uint8_t>(k * 37);
      t->SetPixel32(x, y,
                    {static_cast<std::uint8_t>(bx * 19), static_cast<std::uint8_t>(by * 23),
                     static_cast<std::uint8_t>(k * 7), alpha});
    }
  t->filterMode = filter;
  t->wrapMode = wrap;
  return t;
}

enum class Colours { White, Flat, Gradient };
enum class Background { Opaque, Translucent };
enum class Masking { None, Inside, Outside };

struct PathCase {
  const char* name;
  FilterMode filter;
  TextureWrapMode wrap;
  const char* shader;
  Colours colours;
  bool tinted;
  Background background;
  Masking mask;
  bool textured;
  std::uint64_t hash;
  bool blocks = false;
};

void Quad(DrawList& list, const RasterVertex (&v)[4], const Material& m, const Texture* texture) {
  static const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  list.AddTriangles(v, idx, m, texture);
}

// A 64 × 48 scene: quads drawn 1:1 on whole and half pixels and partly off the target, scaled up and
// down, rotated, flipped and with coordinates far outside 0..1.
DrawList Scene(const PathCase& c, const Material& material, const Texture* texture, const ColorBuffer* mask) {
  DrawList list;
  auto colour = [&](int corner, int i) -> Color32 {
    switch (c.colours) {
      case Colours::White:
        return kWhite32;
      case Colours::Flat:
        return {200, 120, 255, static_cast<std::uint8_t>(90 + 20 * i)};
      case Colours::Gradient:
      default:
        return {static_cast<std::uint8_t>(60 * corner), static_cast<std::uint8_t>(255 - 50 * corner),
                static_cast<std::uint8_t>(30 * i), static_cast<std::uint8_t>(255 - 40 * corner)};
    }
  };
  auto quad = [&](int i, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    RasterVertex v[4] = {{x0, y0, u0, v0, colour(0, i)},
                         {x1, y0, u1, v0, colour(1, i)},
                         {x1, y1, u1, v1, colour(2, i)},
                         {x0, y1, u0, v1, colour(3, i)}};
    Quad(list, v, material, texture);
  };
  quad(0, 2, 3, 15, 14, 0, 0, 1, 1);               // 1:1 on whole pixels
  quad(1, 20.5f, 2.5f, 33.5f, 13.5f, 0, 0, 1, 1);  // 1:1 on half pixels
  quad(2, -5, 40, 8, 51, 0, 0, 1, 1);              // 1:1, partly off the target
  quad(3, 57, -4, 70, 7, 0, 0, 1, 1);
  quad(4, 36, 1, 62, 23, 0, 0, 1, 1);                 // scaled up
  quad(5, 3, 18, 10, 23, 0, 0, 1, 1);                 // scaled down
  quad(6, 14, 16, 31, 30, 1, 1, 0, 0);                // flipped both ways
  quad(7, 40, 26, 62, 46, -1.6f, -0.7f, 2.3f, 1.9f);  // far outside 0..1
  quad(8, 8, 30, 21, 41, 0.25f, 0.5f, 1.25f, 1.5f);   // 1:1 shifted by part of the texture
  const float rotations[3][2] = {{0.932327f, 0.361615f}, {0.444662f, 0.895699f}, {-0.275590f, 0.961275f}};
  for (int i = 0; i < 3; ++i) {
    const float cx = 22.0f + 9.0f * static_cast<float>(i), cy = 33.0f;
    const float co = rotations[i][0] * 8.3f, s = rotations[i][1] * 8.3f;
    RasterVertex v[4] = {{cx - co + s, cy - s - co, 0, 0, colour(0, i)},
                         {cx + co + s, cy + s - co, 1, 0, colour(1, i)},
                         {cx + co - s, cy + s + co, 1, 1, colour(2, i)},
                         {cx - co - s, cy - s + co, 0, 1, colour(3, i)}};
    Quad(list, v, material, texture);
  }
  if (mask) {
    DrawList masked;
    for (auto item : list.items()) {
      item.state.mask = mask;
      item.state.maskInside = c.mask == Masking::Inside;
      masked.Add(item.v[0], item.v[1], item.v[2], item.state);
    }
    return masked;
  }
  return list;
}

ColorBuffer BackgroundFor(Background b) {
  ColorBuffer target(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      target.At(x, y) = {
          static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5), 77,
          b == Background::Opaque ? std::uint8_t{255} : static_cast<std::uint8_t>((x * 7 + y * 13) % 256)};
  return target;
}

ColorBuffer MaskBuffer() {
  ColorBuffer mask(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) mask.At(x, y).a = ((x / 3 + y / 5) % 2) ? 255 : 0;
  return mask;
}

// A shader's own fragment: the point texel at the interpolated coordinate, times the vertex colour,
// so the general per-fragment path is drawn with each blend mode.
bool OwnFragment(const FragmentInput& in, Color32& out) {
  Color32 c = in.color;
  if (in.mainTexture)
    c = Multiply(TextureSampler::SamplePoint(in.mainTexture->texels(), in.mainTexture->wrapMode, in.u, in.v), c);
  out = c;
  return (in.x + in.y) % 7 != 0;
}

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class RasterPathsTest : public RenderFixture, public ::testing::WithParamInterface<PathCase> {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    ShaderRegistry::Register("Test/SpriteReplace", &SpriteFragment, BlendMode::Replace);
    ShaderRegistry::Register("Test/OwnOver", &OwnFragment, BlendMode::AlphaBlend);
    ShaderRegistry::Register("Test/OwnAdd", &OwnFragment, BlendMode::Additive);
    ShaderRegistry::Register("Test/OwnReplace", &OwnFragment, BlendMode::Replace);
  }
};

TEST_P(RasterPathsTest, DrawsPinnedBytesOnOneThreadAndOnSeveral) {
  const PathCase& c = GetParam();
  auto texture = PathTexture(c.filter, c.wrap, c.blocks);
  Material material(c.shader);
  if (c.tinted) material.SetColor(Color(0.9f, 0.6f, 0.35f, 0.8f));
  const ColorBuffer maskBuffer = MaskBuffer();
  const DrawList list =
      Scene(c, material, c.textured ? texture.get() : nullptr, c.mask == Masking::None ? nullptr : &maskBuffer);
  ColorBuffer one = BackgroundFor(c.background);
  ColorBuffer several = one;
  Rasterizer(one).Draw(list, 1);
  Rasterizer(several).Draw(list, 3);
  EXPECT_EQ(Hash(one), c.hash) << c.name << " " << Hash(one);
  EXPECT_EQ(several.pixels, one.pixels) << c.name;
}

// A list draws the two triangles of a quad row by row together, as one run where they meet: the
// bytes must be those of drawing its triangles one by one, also where the second triangle's texels
// do not continue the first's (texture coordinates that are not one affine map), where the two
// triangles overlap, where their colours differ, and where a quad's rows are copied as one rectangle.
TEST_F(RasterPathsTest, AListDrawsTheBytesOfItsTrianglesDrawnOneByOne) {
  for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
    for (Background background : {Background::Opaque, Background::Translucent}) {
      auto texture = PathTexture(filter, TextureWrapMode::Clamp);
      Material material("Sprites/Default");
      const PathCase white{
          "White", filter, TextureWrapMode::Clamp, "Sprites/Default", Colours::White, false, background, Masking::None,
          true,    0};
      DrawList list = Scene(white, material, texture.get(), nullptr);
      auto quad = [&](const RasterVertex(&v)[4]) { Quad(list, v, material, texture.get()); };
      const Color32 red{255, 40, 40, 200};
      quad({{3, 3, 0, 0}, {29, 3, 1, 0}, {29, 25, 1, 1}, {3, 25, 0.1f, 0.8f}});        // not affine
      quad({{33, 5, 0, 0, red}, {60, 5, 1, 0, red}, {60, 30, 1, 1}, {33, 30, 0, 1}});  // two colours
      quad({{10.25f, 27.75f, 0, 0},
            {23.5f, 27.75f, 1.0f / 3, 0},
            {23.5f, 44.5f, 1.0f / 3, 0.7f},
            {10.25f, 44.5f, 0, 0.7f}});  // steps that are not whole in 1/2^24 texels
      // 1:1 on whole pixels, drawn as one rectangle where each triangle's texels are those of the
      // other: flipped upside down, split along the other diagonal, texels a hair or half a texel off
      // their edges.
      quad({{45, 2, 0, 1}, {58, 2, 1, 1}, {58, 13, 1, 0}, {45, 13, 0, 0}});
      const RasterVertex other[4] = {{4, 30, 0, 0}, {17, 30, 1, 0}, {17, 41, 1, 1}, {4, 41, 0, 1}};
      static const std::uint32_t otherDiagonal[6] = {0, 1, 3, 1, 2, 3};
      list.AddTriangles(other, otherDiagonal, material, texture.get());
      static const std::uint32_t overlapping[6] = {0, 1, 2, 1, 2, 3};  // halves sharing a side, not the diagonal
      list.AddTriangles(other, overlapping, material, texture.get());
      const float hairU = 0.001f / 13, hairV = 0.001f / 11, halfU = 0.5f / 13, halfV = 0.5f / 11;
      quad({{24, 14, hairU, hairV},
            {37, 14, 1 + hairU, hairV},
            {37, 25, 1 + hairU, 1 + hairV},
            {24, 25, hairU, 1 + hairV}});
      quad({{30, 33, -halfU, halfV},
            {43, 33, 1 - halfU, halfV},
            {43, 44, 1 - halfU, 1 + halfV},
            {30, 44, -halfU, 1 + halfV}});
      // On half pixels, pixel centres on its sides, texels half a texel on: only some of those centres
      // are covered.
      const float restU = halfU + 12.0f / 13, restV = halfV + 10.0f / 11;
      quad({{46.5f, 16.5f, halfU, halfV},
            {58.5f, 16.5f, restU, halfV},
            {58.5f, 26.5f, restU, restV},
            {46.5f, 26.5f, halfU, restV}});
      const RasterVertex t[3] = {{40, 30, 0, 0}, {63, 36, 1, 0.2f}, {45, 47, 0.3f, 1}};
      static const std::uint32_t twice[6] = {0, 1, 2, 0, 1, 2};  // the same triangle twice
      list.AddTriangles(t, twice, material, texture.get());

      ColorBuffer byList = BackgroundFor(background);
      ColorBuffer byBands = byList;
      ColorBuffer oneByOne = byList;
      Rasterizer(byList).Draw(list, 1);
      Rasterizer(byBands).Draw(list, 3);
      Rasterizer single(oneByOne);
      for (const auto& item : list.items()) single.DrawTriangle(item.v[0], item.v[1], item.v[2], item.state);
      EXPECT_EQ(byList.pixels, oneByOne.pixels) << static_cast<int>(filter) << " " << static_cast<int>(background);
      EXPECT_EQ(byBands.pixels, oneByOne.pixels) << static_cast<int>(filter) << " " << static_cast<int>(background);
    }
  }
}

// A sprite whose colour or tint has alpha 0 shows nothing when blended over or added: the target
// keeps every byte, and its fragments are counted as when it shows. Replacing still writes them.
TEST_F(RasterPathsTest, ASpriteOfAlphaZeroLeavesTheTargetAsItIs) {
  struct Case {
    const char* shader;
    bool tintClear;  // else the vertex colours are clear
    bool changes;
  };
  for (const Case& c : {Case{"Sprites/Default", false, false}, Case{"Sprites/Default", true, false},
                        Case{"Sprites/Additive", false, false}, Case{"Sprites/Additive", true, false},
                        Case{"Test/SpriteReplace", true, true}}) {
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
      auto texture = PathTexture(filter, TextureWrapMode::Repeat);
      Material shown(c.shader), hidden(c.shader);
      if (c.tintClear) hidden.SetColor(Color(1, 1, 1, 0));
      const PathCase white{"White",        filter, TextureWrapMode::Repeat, c.shader,
                           Colours::White, false,  Background::Translucent, Masking::None,
                           true,           0};
      DrawList list = Scene(white, c.tintClear ? hidden : shown, texture.get(), nullptr);
      if (!c.tintClear) {
        DrawList clear;
        for (auto item : list.items()) {
          for (RasterVertex& v : item.v) v.color.a = 0;
          clear.Add(item.v[0], item.v[1], item.v[2], item.state);
        }
        list = clear;
      }
      const ColorBuffer background = BackgroundFor(Background::Translucent);
      ColorBuffer drawn = background, visible = background;
      Rasterizer raster(drawn);
      raster.Draw(list, 1);
      Rasterizer reference(visible);
      reference.Draw(Scene(white, shown, texture.get(), nullptr), 1);
      EXPECT_EQ(drawn.pixels != background.pixels, c.changes) << c.shader << " " << c.tintClear;
      EXPECT_EQ(raster.fragmentCount(), reference.fragmentCount()) << c.shader << " " << c.tintClear;
    }
  }
}

using enum FilterMode;
using enum TextureWrapMode;
using enum Colours;
using enum Background;
using enum Masking;

INSTANTIATE_TEST_SUITE_P(Paths, RasterPathsTest,
                         ::testing::Values(PathCase{"PointRepeatWhite", Point, Repeat, "Sprites/Default", White, false,
                                                    Opaque, None, true, 5788298166089621513ull},
                                           PathCase{"PointClampWhite", Point, Clamp, "Sprites/Default", White, false,
                                                    Translucent, None, true, 13888851076123036440ull},
                                           PathCase{"PointMirrorFlatTinted", Point, Mirror, "Sprites/Default", Flat,
                                                    true, Opaque, None, true, 16372076731366350380ull},
                                           PathCase{"BilinearRepeatWhite", Bilinear, Repeat, "Sprites/Default", White,
                                                    false, Opaque, None, true, 9108723257148504493ull},
                                           PathCase{"BilinearClampGradient", Bilinear, Clamp, "Sprites/Default",
                                                    Gradient, false, Translucent, None, true, 15842589869499315934ull},
                                           PathCase{"BilinearBlocksFlat", Bilinear, Clamp, "Sprites/Default", Flat,
                                                    false, Opaque, None, true, 3914621882511394036ull, true},
                                           PathCase{"BilinearMirrorTinted", Bilinear, Mirror, "Sprites/Default", White,
                                                    true, Translucent, None, true, 7666176383247139769ull},
                                           PathCase{"TrilinearRepeatFlat", Trilinear, Repeat, "Sprites/Default", Flat,
                                                    false, Opaque, None, true, 2374701969190553801ull},
                                           PathCase{"AdditivePoint", Point, Repeat, "Sprites/Additive", Flat, false,
                                                    Translucent, None, true, 17885026038239764750ull},
                                           PathCase{"AdditiveBilinearTinted", Bilinear, Clamp, "Sprites/Additive",
                                                    Gradient, true, Opaque, None, true, 10952547409166203167ull},
                                           PathCase{"ReplaceBilinear", Bilinear, Repeat, "Test/SpriteReplace", White,
                                                    false, Opaque, None, true, 1457249022255796730ull},
                                           PathCase{"ReplacePointGradient", Point, Mirror, "Test/SpriteReplace",
                                                    Gradient, true, Translucent, None, true, 181146494380244945ull},
                                           PathCase{"UntexturedFlat", Point, Repeat, "Sprites/Default", Flat, false,
                                                    Translucent, None, false, 502509165860107092ull},
                                           PathCase{"UntexturedGradientTinted", Point, Repeat, "Sprites/Default",
                                                    Gradient, true, Opaque, None, false, 1155149721375960688ull},
                                           PathCase{"MaskedInside", Bilinear, Repeat, "Sprites/Default", White, false,
                                                    Opaque, Inside, true, 12835731330821113875ull},
                                           PathCase{"MaskedOutsidePoint", Point, Clamp, "Sprites/Default", Flat, true,
                                                    Translucent, Outside, true, 2177594030544600220ull},
                                           PathCase{"OwnFragmentOver", Point, Repeat, "Test/OwnOver", Gradient, false,
                                                    Translucent, None, true, 15168575016767274371ull},
                                           PathCase{"OwnFragmentAdd", Point, Clamp, "Test/OwnAdd", Flat, false, Opaque,
                                                    Outside, true, 18243947315490555935ull},
                                           PathCase{"OwnFragmentReplace", Point, Mirror, "Test/OwnReplace", White,
                                                    false, Translucent, None, true, 14726963290103605602ull},
                                           PathCase{"MaskFragment", Bilinear, Repeat, "Hidden/SpriteMask", White, false,
                                                    Translucent, None, true, 14858370057805315410ull}),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });
