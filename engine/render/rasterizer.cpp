#include "engine/render/rasterizer.h"

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/render/builtin_shaders.h"
#include "engine/render/material.h"
#include "engine/render/render_log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_sampler.h"

namespace engine {
namespace {

constexpr std::int64_t kSubpixel = 256;
constexpr std::int64_t kHalfSubpixel = 128;
constexpr int kBandRows = 16;  // rows per band when drawing a list on several threads
constexpr double kCoordinateLimit = 2097152.0;  // 2^21 pixels

bool ToFixed(float value, std::int64_t& out) {
  if (std::isnan(value)) return false;
  double d = std::clamp(static_cast<double>(value), -kCoordinateLimit, kCoordinateLimit);
  out = std::llround(d * static_cast<double>(kSubpixel));
  return true;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {  // b > 0
  std::int64_t q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

struct FixedPoint {
  std::int64_t x;
  std::int64_t y;
};

struct Edge {
  std::int64_t dx;     // b.x − a.x
  std::int64_t dy;     // b.y − a.y
  std::int64_t ax;
  std::int64_t ay;
  std::int64_t bias;   // 0 for a top-left edge (centres on it are covered), −1 otherwise

  Edge(FixedPoint a, FixedPoint b) : dx(b.x - a.x), dy(b.y - a.y), ax(a.x), ay(a.y) {
    bool topLeft = dy < 0 || (dy == 0 && dx < 0);
    bias = topLeft ? 0 : -1;
  }
  // Twice the signed area of (a, b, p): positive when p is left of a→b.
  std::int64_t At(std::int64_t px, std::int64_t py) const { return dx * (py - ay) - dy * (px - ax); }
  std::int64_t StepX() const { return -dy * kSubpixel; }
};

// Texel positions in the sprite path: 1/2^24 texel steps, clamped so that a row of steps cannot
// overflow.
constexpr double kTexelOne = 16777216.0;  // 2^24
constexpr double kPositionLimit = 1125899906842624.0;  // 2^50 (2^26 texels)
constexpr double kStepLimit = 17592186044416.0;        // 2^44 (2^20 texels per pixel)

std::int64_t TexelFixed(double texels, double limit) {
  double scaled = texels * kTexelOne;
  if (!(scaled > -limit)) scaled = -limit;  // also catches NaN
  if (scaled > limit) scaled = limit;
  std::int64_t t = static_cast<std::int64_t>(scaled);
  return scaled < static_cast<double>(t) ? t - 1 : t;
}

int WrapTexel(std::int64_t i, int size, TextureWrapMode wrap) {
  if (i >= 0 && i < size) return static_cast<int>(i);
  if (wrap == TextureWrapMode::Clamp) return i < 0 ? 0 : size - 1;
  return TextureSampler::WrapIndex(static_cast<int>(i % (2 * static_cast<std::int64_t>(size))), size, wrap);
}

// The standard sprite fragment (texture × vertex colour × tint) and its blend, for one span: the
// texel position steps by a fixed amount per pixel.
struct SpriteSpan {
  const ColorBuffer* texels = nullptr;
  TextureWrapMode wrap = TextureWrapMode::Repeat;
  bool bilinear = true;
  std::int64_t u = 0;  // texel position of the next pixel (minus half a texel when bilinear)
  std::int64_t v = 0;
  std::int64_t stepU = 0;
  std::int64_t stepV = 0;
  Color32 tint = kWhite32;
  BlendMode blend = BlendMode::AlphaBlend;

  Color32 Texel() {
    const int w = texels->width;
    const int h = texels->height;
    const Color32* data = texels->pixels.data();
    const std::int64_t iu = u >> 24;
    const std::int64_t iv = v >> 24;
    if (!bilinear) {
      return data[static_cast<std::size_t>(WrapTexel(iv, h, wrap)) * static_cast<std::size_t>(w) +
                  static_cast<std::size_t>(WrapTexel(iu, w, wrap))];
    }
    const std::uint32_t ax = static_cast<std::uint32_t>((u >> 16) & 255);
    const std::uint32_t ay = static_cast<std::uint32_t>((v >> 16) & 255);
    const int xa = WrapTexel(iu, w, wrap);
    const int xb = WrapTexel(iu + 1, w, wrap);
    const Color32* rowA = data + static_cast<std::size_t>(WrapTexel(iv, h, wrap)) * static_cast<std::size_t>(w);
    const Color32* rowB = data + static_cast<std::size_t>(WrapTexel(iv + 1, h, wrap)) * static_cast<std::size_t>(w);
    const Color32 p00 = rowA[xa], p10 = rowA[xb], p01 = rowB[xa], p11 = rowB[xb];
    const std::uint32_t w00 = (256 - ax) * (256 - ay);
    const std::uint32_t w10 = ax * (256 - ay);
    const std::uint32_t w01 = (256 - ax) * ay;
    const std::uint32_t w11 = ax * ay;
    auto mix = [&](std::uint32_t c00, std::uint32_t c10, std::uint32_t c01, std::uint32_t c11) {
      return static_cast<std::uint8_t>((c00 * w00 + c10 * w10 + c01 * w01 + c11 * w11 + 32768u) >> 16);
    };
    return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
            mix(p00.a, p10.a, p01.a, p11.a)};
  }

  void Skip() {
    if (texels) {
      u += stepU;
      v += stepV;
    }
  }

  Color32 Shade(const Color32& colour, const Color32& dst) {
    Color32 c = colour;
    if (texels) {
      c = Multiply(Texel(), colour);
      u += stepU;
      v += stepV;
    }
    if (!(tint == kWhite32)) c = Multiply(c, tint);
    return BlendPixel(blend, c, dst);
  }
};

std::uint8_t RoundChannel(double v) {
  if (!(v > 0.0)) return 0;
  if (v >= 255.0) return 255;
  return static_cast<std::uint8_t>(v + 0.5);
}

}  // namespace

Rasterizer::Rasterizer(ColorBuffer& target) : target_(target) { ResetClipRect(); }

void Rasterizer::SetClipRect(int x, int y, int width, int height) {
  clipX0_ = std::max(0, x);
  clipY0_ = std::max(0, y);
  clipX1_ = std::min(target_.width, x + std::max(0, width));
  clipY1_ = std::min(target_.height, y + std::max(0, height));
}

void Rasterizer::ResetClipRect() { SetClipRect(0, 0, target_.width, target_.height); }

RasterState Rasterizer::StateFor(const Material& material, const Texture* mainTexture) {
  RasterState state;
  state.shader = material.shader();
  state.material = &material;
  state.mainTexture = mainTexture ? mainTexture : material.mainTexture().get();
  state.tint = ToColor32(material.color());
  return state;
}

void DrawList::Add(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterState& state) {
  if (!state.shader) return;
  items_.push_back({{a, b, c}, state});
}

void DrawList::AddTriangles(std::span<const RasterVertex> vertices, std::span<const std::uint32_t> indices,
                            const Material& material, const Texture* mainTexture, const PixelClip* clip) {
  RasterState state = Rasterizer::StateFor(material, mainTexture);
  if (clip) {
    state.clipped = true;
    state.clipX0 = clip->x0;
    state.clipY0 = clip->y0;
    state.clipX1 = clip->x1;
    state.clipY1 = clip->y1;
  }
  if (!state.shader) {
    RenderLog::Error("Rasterizer: shader '" + material.shaderName() + "' is not registered");
    return;
  }
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) {
      RenderLog::Error("Rasterizer: triangle index out of range");
      return;
    }
    items_.push_back({{vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]}, state});
  }
}

void Rasterizer::DrawTriangles(std::span<const RasterVertex> vertices, std::span<const std::uint32_t> indices,
                               const Material& material, const Texture* mainTexture) {
  RasterState state = StateFor(material, mainTexture);
  if (!state.shader) {
    RenderLog::Error("Rasterizer: shader '" + material.shaderName() + "' is not registered");
    return;
  }
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) {
      RenderLog::Error("Rasterizer: triangle index out of range");
      return;
    }
    DrawTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], state);
  }
}

void Rasterizer::DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                              const Material& material, const Texture* mainTexture) {
  RasterState state = StateFor(material, mainTexture);
  if (!state.shader) {
    RenderLog::Error("Rasterizer: shader '" + material.shaderName() + "' is not registered");
    return;
  }
  DrawTriangle(a, b, c, state);
}

void Rasterizer::DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                              const RasterState& state) {
  Rasterize(a, b, c, state, 0, 1, fragments_);
}

void Rasterizer::Draw(const DrawList& list, int threads) {
  const auto& items = list.items();
  if (items.empty()) return;
  if (threads <= 0) threads = DefaultThreadCount();
  // Small targets are not worth the threads.
  const int rows = clipY1_ - clipY0_;
  threads = std::clamp(threads, 1, std::max(1, rows / kBandRows));
  if (threads == 1) {
    for (const auto& item : items) Rasterize(item.v[0], item.v[1], item.v[2], item.state, 0, 1, fragments_);
    return;
  }
  std::vector<std::uint64_t> counts(static_cast<std::size_t>(threads), 0);
  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(threads - 1));
  auto work = [&](int band) {
    std::uint64_t& count = counts[static_cast<std::size_t>(band)];
    for (const auto& item : items) Rasterize(item.v[0], item.v[1], item.v[2], item.state, band, threads, count);
  };
  for (int t = 1; t < threads; ++t) workers.emplace_back(work, t);
  work(0);
  for (auto& w : workers) w.join();
  for (std::uint64_t c : counts) fragments_ += c;
}

int Rasterizer::DefaultThreadCount() {
  unsigned n = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(n, 1u, 8u));
}

void Rasterizer::Rasterize(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                           const RasterState& state, int band, int bands, std::uint64_t& fragments) {
  if (!state.shader || !state.shader->fragment) return;
  if (clipX0_ >= clipX1_ || clipY0_ >= clipY1_) return;
  if (state.mask && (state.mask->width != target_.width || state.mask->height != target_.height)) return;

  const RasterVertex* v0 = &a;
  const RasterVertex* v1 = &b;
  const RasterVertex* v2 = &c;
  FixedPoint p0{}, p1{}, p2{};
  if (!ToFixed(v0->x, p0.x) || !ToFixed(v0->y, p0.y) || !ToFixed(v1->x, p1.x) || !ToFixed(v1->y, p1.y) ||
      !ToFixed(v2->x, p2.x) || !ToFixed(v2->y, p2.y)) {
    return;
  }
  std::int64_t area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  if (area == 0) return;
  if (area < 0) {
    std::swap(v1, v2);
    std::swap(p1, p2);
    area = -area;
  }

  // Pixels whose centres lie in the bounding box, clipped.
  std::int64_t minX = std::min({p0.x, p1.x, p2.x});
  std::int64_t maxX = std::max({p0.x, p1.x, p2.x});
  std::int64_t minY = std::min({p0.y, p1.y, p2.y});
  std::int64_t maxY = std::max({p0.y, p1.y, p2.y});
  std::int64_t x0 = std::max<std::int64_t>(clipX0_, CeilDiv(minX - kHalfSubpixel, kSubpixel));
  std::int64_t x1 = std::min<std::int64_t>(clipX1_ - 1, FloorDiv(maxX - kHalfSubpixel, kSubpixel));
  std::int64_t y0 = std::max<std::int64_t>(clipY0_, CeilDiv(minY - kHalfSubpixel, kSubpixel));
  std::int64_t y1 = std::min<std::int64_t>(clipY1_ - 1, FloorDiv(maxY - kHalfSubpixel, kSubpixel));
  if (state.clipped) {
    x0 = std::max<std::int64_t>(x0, state.clipX0);
    x1 = std::min<std::int64_t>(x1, state.clipX1 - 1);
    y0 = std::max<std::int64_t>(y0, state.clipY0);
    y1 = std::min<std::int64_t>(y1, state.clipY1 - 1);
  }
  if (x0 > x1 || y0 > y1) return;

  // Edge i is opposite vertex i; its value is vertex i's barycentric weight × area.
  const Edge edges[3] = {Edge(p1, p2), Edge(p2, p0), Edge(p0, p1)};

  const double inverseArea = 1.0 / static_cast<double>(area);
  const double u0 = v0->u, du1 = static_cast<double>(v1->u) - u0, du2 = static_cast<double>(v2->u) - u0;
  const double t0 = v0->v, dv1 = static_cast<double>(v1->v) - t0, dv2 = static_cast<double>(v2->v) - t0;
  const bool flatColour = v0->color == v1->color && v0->color == v2->color;
  const double c0[4] = {static_cast<double>(v0->color.r), static_cast<double>(v0->color.g),
                        static_cast<double>(v0->color.b), static_cast<double>(v0->color.a)};
  const double dc1[4] = {v1->color.r - c0[0], v1->color.g - c0[1], v1->color.b - c0[2], v1->color.a - c0[3]};
  const double dc2[4] = {v2->color.r - c0[0], v2->color.g - c0[1], v2->color.b - c0[2], v2->color.a - c0[3]};

  const FragmentFunction& fragment = state.shader->fragment;
  const BlendMode blend = state.shader->blend;
  const std::int64_t step1 = edges[1].StepX();
  const std::int64_t step2 = edges[2].StepX();

  // The standard sprite fragment runs inline, stepping texel positions in fixed point.
  using FragmentPointer = bool (*)(const FragmentInput&, Color32&);
  const FragmentPointer* target = fragment.target<FragmentPointer>();
  const ColorBuffer* texels = state.mainTexture ? &state.mainTexture->texels() : nullptr;
  const bool spritePath = target && *target == &SpriteFragment &&
                          (!texels || (texels->width > 0 && texels->height > 0));
  SpriteSpan sprite;
  if (spritePath) {
    sprite.texels = texels;
    if (texels) {
      sprite.wrap = state.mainTexture->wrapMode;
      sprite.bilinear = state.mainTexture->filterMode != FilterMode::Point;
      const double dl1 = static_cast<double>(step1) * inverseArea;
      const double dl2 = static_cast<double>(step2) * inverseArea;
      sprite.stepU = TexelFixed((dl1 * du1 + dl2 * du2) * texels->width, kStepLimit);
      sprite.stepV = TexelFixed((dl1 * dv1 + dl2 * dv2) * texels->height, kStepLimit);
    }
    sprite.tint = state.tint;
    sprite.blend = blend;
  }

  FragmentInput in;
  in.material = state.material;
  in.mainTexture = state.mainTexture;
  in.tint = state.tint;
  in.color = v0->color;

  for (std::int64_t py = y0; py <= y1; ++py) {
    if (bands > 1 && (py / kBandRows) % bands != band) continue;  // another thread's rows
    const std::int64_t cy = py * kSubpixel + kHalfSubpixel;
    const std::int64_t cx = x0 * kSubpixel + kHalfSubpixel;
    // The covered run of this row, solved exactly from the three edge inequalities.
    std::int64_t kMin = 0;
    std::int64_t kMax = x1 - x0;
    std::int64_t start[3];
    bool empty = false;
    for (int e = 0; e < 3 && !empty; ++e) {
      start[e] = edges[e].At(cx, cy);
      std::int64_t value = start[e] + edges[e].bias;  // covered while value + step × k >= 0
      std::int64_t step = edges[e].StepX();
      if (step == 0) {
        if (value < 0) empty = true;
      } else if (step > 0) {
        kMin = std::max(kMin, CeilDiv(-value, step));
      } else {
        kMax = std::min(kMax, FloorDiv(value, -step));
      }
    }
    if (empty || kMin > kMax) continue;

    std::int64_t w1 = start[1] + step1 * kMin;
    std::int64_t w2 = start[2] + step2 * kMin;
    Color32* row = &target_.At(0, static_cast<int>(py));
    const Color32* maskRow = state.mask ? &state.mask->At(0, static_cast<int>(py)) : nullptr;
    const bool maskInside = state.maskInside;
    fragments += static_cast<std::uint64_t>(kMax - kMin + 1);

    if (spritePath) {
      const double l1 = static_cast<double>(w1) * inverseArea;
      const double l2 = static_cast<double>(w2) * inverseArea;
      if (texels) {
        const double offset = sprite.bilinear ? 0.5 : 0.0;
        sprite.u = TexelFixed((u0 + l1 * du1 + l2 * du2) * texels->width - offset, kPositionLimit);
        sprite.v = TexelFixed((t0 + l1 * dv1 + l2 * dv2) * texels->height - offset, kPositionLimit);
      }
      for (std::int64_t k = kMin; k <= kMax; ++k, w1 += step1, w2 += step2) {
        if (maskRow && (maskRow[x0 + k].a != 0) != maskInside) {
          sprite.Skip();
          continue;
        }
        Color32 colour = v0->color;
        if (!flatColour) {
          const double m1 = static_cast<double>(w1) * inverseArea;
          const double m2 = static_cast<double>(w2) * inverseArea;
          colour = {RoundChannel(c0[0] + m1 * dc1[0] + m2 * dc2[0]), RoundChannel(c0[1] + m1 * dc1[1] + m2 * dc2[1]),
                    RoundChannel(c0[2] + m1 * dc1[2] + m2 * dc2[2]), RoundChannel(c0[3] + m1 * dc1[3] + m2 * dc2[3])};
        }
        Color32& dst = row[x0 + k];
        dst = sprite.Shade(colour, dst);
      }
      continue;
    }

    in.y = static_cast<int>(py);
    for (std::int64_t k = kMin; k <= kMax; ++k, w1 += step1, w2 += step2) {
      const int px = static_cast<int>(x0 + k);
      if (maskRow && (maskRow[px].a != 0) != maskInside) continue;
      const double l1 = static_cast<double>(w1) * inverseArea;
      const double l2 = static_cast<double>(w2) * inverseArea;
      in.u = static_cast<float>(u0 + l1 * du1 + l2 * du2);
      in.v = static_cast<float>(t0 + l1 * dv1 + l2 * dv2);
      if (!flatColour) {
        in.color = {RoundChannel(c0[0] + l1 * dc1[0] + l2 * dc2[0]), RoundChannel(c0[1] + l1 * dc1[1] + l2 * dc2[1]),
                    RoundChannel(c0[2] + l1 * dc1[2] + l2 * dc2[2]), RoundChannel(c0[3] + l1 * dc1[3] + l2 * dc2[3])};
      }
      in.x = px;
      Color32& dst = row[px];
      in.destination = dst;
      Color32 src = kClear32;
      if (!fragment(in, src)) continue;
      dst = BlendPixel(blend, src, dst);
    }
  }
}

}  // namespace engine
