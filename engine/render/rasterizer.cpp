#include "engine/render/rasterizer.h"

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/render_log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr std::int64_t kSubpixel = 256;
constexpr std::int64_t kHalfSubpixel = 128;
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
  state.tint = ToPixelColor32(material.color());
  return state;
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
  if (!state.shader || !state.shader->fragment) return;
  if (clipX0_ >= clipX1_ || clipY0_ >= clipY1_) return;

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
  FragmentInput in;
  in.material = state.material;
  in.mainTexture = state.mainTexture;
  in.tint = state.tint;
  in.color = v0->color;

  for (std::int64_t py = y0; py <= y1; ++py) {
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

    std::int64_t w1 = start[1] + edges[1].StepX() * kMin;
    std::int64_t w2 = start[2] + edges[2].StepX() * kMin;
    const std::int64_t step1 = edges[1].StepX();
    const std::int64_t step2 = edges[2].StepX();
    in.y = static_cast<int>(py);
    PixelColor32* row = &target_.At(0, static_cast<int>(py));
    for (std::int64_t k = kMin; k <= kMax; ++k, w1 += step1, w2 += step2) {
      const int px = static_cast<int>(x0 + k);
      const double l1 = static_cast<double>(w1) * inverseArea;
      const double l2 = static_cast<double>(w2) * inverseArea;
      in.u = static_cast<float>(u0 + l1 * du1 + l2 * du2);
      in.v = static_cast<float>(t0 + l1 * dv1 + l2 * dv2);
      if (!flatColour) {
        in.color = {RoundChannel(c0[0] + l1 * dc1[0] + l2 * dc2[0]), RoundChannel(c0[1] + l1 * dc1[1] + l2 * dc2[1]),
                    RoundChannel(c0[2] + l1 * dc1[2] + l2 * dc2[2]), RoundChannel(c0[3] + l1 * dc1[3] + l2 * dc2[3])};
      }
      in.x = px;
      PixelColor32& dst = row[px];
      in.destination = dst;
      PixelColor32 src;
      ++fragments_;
      if (!fragment(in, src)) continue;
      dst = BlendPixel(blend, src, dst);
    }
  }
}

}  // namespace engine
