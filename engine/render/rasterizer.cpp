#include "engine/render/rasterizer.h"

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/misuse.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/material.h"
#include "engine/render/raster_spans.h"
#include "engine/render/raster_threads.h"
#include "engine/render/render_log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr std::int64_t kSubpixel = 256;
constexpr std::int64_t kHalfSubpixel = 128;
constexpr int kBandRows = 16;  // rows per band when drawing a list on several threads
constexpr const char* kStateWayOut =
    "build the state with Rasterizer::StateFor from a material whose shader is registered";
constexpr double kCoordinateLimit = 2097152.0;  // 2^21 pixels

// Rounds to the nearest integer, halves away from zero, as llround does. Exact here: x is a float
// (24 significant bits) times 256 within ±2^29, so x ± 0.5 is exact in double and truncating it is
// the rounded value.
std::int64_t RoundHalfAway(double x) { return static_cast<std::int64_t>(x < 0 ? x - 0.5 : x + 0.5); }

bool ToFixed(float value, std::int64_t& out) {
  if (std::isnan(value)) return false;
  double d = std::clamp(static_cast<double>(value), -kCoordinateLimit, kCoordinateLimit);
  out = RoundHalfAway(d * static_cast<double>(kSubpixel));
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

// One edge's bound on a row's run. With value the edge value (plus bias) at the run's first pixel and
// step its change per pixel, pixels k with value + step × k >= 0 are inside: k >= ceil(−value / step)
// when step > 0, k <= floor(value / −step) when step < 0, every k or none when step = 0. The dividend
// a changes by a fixed amount from one row to the next; q = floor(a / b) and r = a − q × b are carried
// along exactly.
struct RowBound {
  enum Kind { kNone, kLower, kUpper };
  Kind kind = kNone;
  std::int64_t a = 0;  // the dividend (the edge value itself for kNone)
  std::int64_t b = 1;
  std::int64_t q = 0, r = 0;
  std::int64_t dq = 0, dr = 0;  // the per-row change of a, as quotient and remainder
  std::int64_t da = 0;

  void Start(std::int64_t value, std::int64_t step, std::int64_t valuePerRow) {
    if (step == 0) {
      kind = kNone;
      a = value;
      da = valuePerRow;
      return;
    }
    kind = step > 0 ? kLower : kUpper;
    a = step > 0 ? -value : value;
    da = step > 0 ? -valuePerRow : valuePerRow;
    b = step > 0 ? step : -step;
    q = FloorDiv(a, b);
    r = a - q * b;
    dq = FloorDiv(da, b);
    dr = da - dq * b;
  }
  void NextRow() {
    if (kind == kNone) {
      a += da;
      return;
    }
    q += dq;
    r += dr;
    if (r >= b) {
      r -= b;
      ++q;
    }
  }
  std::int64_t Ceil() const { return r != 0 ? q + 1 : q; }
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

using namespace raster;

// One run of the standard sprite fragment, through the loop that fits how its texels are read.
template <BlendMode Mode>
void SpriteRun(Color32* dst, std::int64_t n, const TexelWalk* walk, bool bilinear, const SpanColour& colour,
               const Color32* maskRow, bool maskInside) {
  if (!walk) {
    ShadeRun<Mode>(dst, 0, n, NoTexels{}, colour, maskRow, maskInside);
    return;
  }
  // Bilinear weights that start at 0 and never change read one texel per pixel.
  const bool oneTexel = !bilinear || ((walk->stepU & 0xFFFFFF) == 0 && (walk->stepV & 0xFFFFFF) == 0 &&
                                      (walk->u & 0xFF0000) == 0 && (walk->v & 0xFF0000) == 0);
  if (oneTexel) {
    if (!walk->Inside(n, 0)) {
      ShadeRun<Mode>(dst, 0, n, OneTexelWrapped{*walk}, colour, maskRow, maskInside);
      return;
    }
    if constexpr (Mode == BlendMode::AlphaBlend) {
      if (walk->stepU == (std::int64_t{1} << 24) && walk->stepV == 0 && colour.flat && !maskRow) {
        const Color32* src = walk->data +
                             static_cast<std::size_t>(walk->v >> 24) * static_cast<std::size_t>(walk->width) +
                             static_cast<std::size_t>(walk->u >> 24);
        OverRow(dst, src, n, colour);
        return;
      }
    }
    ShadeRun<Mode>(dst, 0, n, OneTexelInside{*walk}, colour, maskRow, maskInside);
    return;
  }
  // Positions move linearly, so the pixels whose four taps lie inside the texture form one stretch
  // [inFirst, inEnd): only the ends around it wrap.
  std::int64_t inFirst = 0, inEnd = n;
  if (!walk->Inside(n, 1)) {
    while (inFirst < inEnd && !walk->At(inFirst).Inside(1, 1)) ++inFirst;
    while (inEnd > inFirst && !walk->At(inEnd - 1).Inside(1, 1)) --inEnd;
  }
  if (inFirst > 0) ShadeRun<Mode>(dst, 0, inFirst, BilinearTexels<false>{*walk}, colour, maskRow, maskInside);
  if (inEnd > inFirst) {
    if (walk->stepV == 0)
      ShadeRun<Mode>(dst, inFirst, inEnd, BilinearRowInside(walk->At(inFirst)), colour, maskRow, maskInside);
    else
      ShadeRun<Mode>(dst, inFirst, inEnd, BilinearTexels<true>{walk->At(inFirst)}, colour, maskRow, maskInside);
  }
  if (inEnd < n) ShadeRun<Mode>(dst, inEnd, n, BilinearTexels<false>{walk->At(inEnd)}, colour, maskRow, maskInside);
}

// One run of a shader's own fragment function.
template <BlendMode Mode>
void FragmentRun(Color32* row, std::int64_t x0, std::int64_t n, FragmentInput& in, const FragmentFunction& fragment,
                 const double (&uv)[6], const ColourGradient* gradient, std::int64_t w1, std::int64_t w2,
                 std::int64_t step1, std::int64_t step2, double inverseArea, const Color32* maskRow, bool maskInside) {
  for (std::int64_t k = 0; k < n; ++k, w1 += step1, w2 += step2) {
    const int px = static_cast<int>(x0 + k);
    if (maskRow && (maskRow[px].a != 0) != maskInside) continue;
    const double l1 = static_cast<double>(w1) * inverseArea;
    const double l2 = static_cast<double>(w2) * inverseArea;
    in.u = static_cast<float>(uv[0] + l1 * uv[1] + l2 * uv[2]);
    in.v = static_cast<float>(uv[3] + l1 * uv[4] + l2 * uv[5]);
    if (gradient) in.color = gradient->At(k);
    in.x = px;
    Color32& dst = row[px];
    in.destination = dst;
    Color32 src = kClear32;
    if (!fragment(in, src)) continue;
    dst = Blend<Mode>(src, dst);
  }
}

// One run of a shader's span function.
void ShadeSpan(const Shader& shader, const RasterState& state, Color32* row, std::int64_t first, std::int64_t py,
               std::int64_t n, const double (&uv)[6], std::int64_t w1, std::int64_t w2, std::int64_t step1,
               std::int64_t step2, double inverseArea, const Color32* maskRow, Color32 colour) {
  FragmentSpan span;
  span.pixels = row + first;
  span.x = static_cast<int>(first);
  span.y = static_cast<int>(py);
  span.count = static_cast<int>(n);
  const double l1 = static_cast<double>(w1) * inverseArea;
  const double l2 = static_cast<double>(w2) * inverseArea;
  const double dl1 = static_cast<double>(step1) * inverseArea;
  const double dl2 = static_cast<double>(step2) * inverseArea;
  span.u = uv[0] + l1 * uv[1] + l2 * uv[2];
  span.v = uv[3] + l1 * uv[4] + l2 * uv[5];
  span.du = dl1 * uv[1] + dl2 * uv[2];
  span.dv = dl1 * uv[4] + dl2 * uv[5];
  span.color = colour;
  span.mask = maskRow ? maskRow + first : nullptr;
  span.maskInside = state.maskInside;
  span.material = state.material;
  span.mainTexture = state.mainTexture;
  span.tint = state.tint;
  shader.span(span);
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
  state.tint = material.color32();
  return state;
}

void DrawList::Add(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterState& state) {
  ENGINE_REFUSE_ON(RenderLog::Refuse, !state.shader, "DrawList.Add: the state has no shader, nothing was added",
                   kStateWayOut);
  items_.push_back({{a, b, c}, state});
}

namespace {

// The checks every indexed draw makes: the material's shader must be registered and the indices must
// be whole triangles (else nothing is drawn), and each index must name a vertex (else the triangles
// from there on are dropped); each refusal logs an error. Calls draw(a, b, c, state) for each triangle.
template <class Draw>
void ForEachTriangle(std::span<const RasterVertex> vertices, std::span<const std::uint32_t> indices, RasterState state,
                     const Material& material, Draw&& draw) {
  ENGINE_REFUSE_ON(RenderLog::Refuse, !state.shader,
                   "Rasterizer: shader '" + material.shaderName() + "' is not registered, nothing was drawn",
                   "register it with ShaderRegistry::Register before drawing with it");
  ENGINE_REFUSE_ON(
      RenderLog::Refuse, indices.size() % 3 != 0,
      "Rasterizer: " + std::to_string(indices.size()) + " indices are not whole triangles, nothing was drawn",
      "give three vertex indices per triangle");
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    ENGINE_REFUSE_ON(
        RenderLog::Refuse,
        indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size(),
        "Rasterizer: triangle index out of range (" + std::to_string(vertices.size()) +
            " vertices), the triangles from there on were dropped",
        "give indices below the vertex count");
    draw(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], state);
  }
}

}  // namespace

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
  ForEachTriangle(vertices, indices, state, material,
                  [&](const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterState& s) {
                    items_.push_back({{a, b, c}, s});
                  });
}

void Rasterizer::DrawTriangles(std::span<const RasterVertex> vertices, std::span<const std::uint32_t> indices,
                               const Material& material, const Texture* mainTexture) {
  ForEachTriangle(vertices, indices, StateFor(material, mainTexture), material,
                  [&](const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterState& s) {
                    DrawTriangle(a, b, c, s);
                  });
}

void Rasterizer::DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                              const Material& material, const Texture* mainTexture) {
  const RasterVertex vertices[3] = {a, b, c};
  static const std::uint32_t indices[3] = {0, 1, 2};
  DrawTriangles(vertices, indices, material, mainTexture);
}

void Rasterizer::DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                              const RasterState& state) {
  ENGINE_REFUSE_ON(RenderLog::Refuse, !state.shader || !state.shader->fragment,
                   "Rasterizer.DrawTriangle: the state has no shader, nothing was drawn", kStateWayOut);
  ENGINE_REFUSE_ON(RenderLog::Refuse,
                   state.mask && (state.mask->width != target_.width || state.mask->height != target_.height),
                   "Rasterizer.DrawTriangle: the mask is " + std::to_string(state.mask->width) + "x" +
                       std::to_string(state.mask->height) + ", the target " + std::to_string(target_.width) + "x" +
                       std::to_string(target_.height) + ", nothing was drawn",
                   "give a mask of the target's size");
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
  RasterThreads::Shared().Run(threads, [&](int band) {
    std::uint64_t& count = counts[static_cast<std::size_t>(band)];
    for (const auto& item : items) Rasterize(item.v[0], item.v[1], item.v[2], item.state, band, threads, count);
  });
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
  const double uv[6] = {u0, du1, du2, t0, dv1, dv2};
  const bool flatColour = v0->color == v1->color && v0->color == v2->color;
  ColourGradient gradient;
  gradient.inverseArea = inverseArea;
  const double c0[4] = {static_cast<double>(v0->color.r), static_cast<double>(v0->color.g),
                        static_cast<double>(v0->color.b), static_cast<double>(v0->color.a)};
  const double dc1[4] = {v1->color.r - c0[0], v1->color.g - c0[1], v1->color.b - c0[2], v1->color.a - c0[3]};
  const double dc2[4] = {v2->color.r - c0[0], v2->color.g - c0[1], v2->color.b - c0[2], v2->color.a - c0[3]};
  std::copy(c0, c0 + 4, gradient.c0);
  std::copy(dc1, dc1 + 4, gradient.dc1);
  std::copy(dc2, dc2 + 4, gradient.dc2);

  const FragmentFunction& fragment = state.shader->fragment;
  const BlendMode blend = state.shader->blend;
  const std::int64_t step1 = edges[1].StepX();
  const std::int64_t step2 = edges[2].StepX();
  gradient.step1 = step1;
  gradient.step2 = step2;

  // The standard sprite fragment runs inline, stepping texel positions in fixed point.
  using FragmentPointer = bool (*)(const FragmentInput&, Color32&);
  const FragmentPointer* target = fragment.target<FragmentPointer>();
  const ColorBuffer* texels = state.mainTexture ? &state.mainTexture->texels() : nullptr;
  const bool spritePath = target && *target == &SpriteFragment &&
                          (!texels || (texels->width > 0 && texels->height > 0));
  TexelWalk walk;
  bool bilinear = false;
  SpanColour colour;
  if (spritePath) {
    if (texels) {
      walk.data = texels->pixels.data();
      walk.width = texels->width;
      walk.height = texels->height;
      walk.wrap = state.mainTexture->wrapMode;
      bilinear = state.mainTexture->filterMode != FilterMode::Point;
      const double dl1 = static_cast<double>(step1) * inverseArea;
      const double dl2 = static_cast<double>(step2) * inverseArea;
      walk.stepU = TexelFixed((dl1 * du1 + dl2 * du2) * texels->width, kStepLimit);
      walk.stepV = TexelFixed((dl1 * dv1 + dl2 * dv2) * texels->height, kStepLimit);
    }
    colour.flat = flatColour;
    colour.flatColour = v0->color;
    colour.flatWhite = flatColour && v0->color == kWhite32;
    colour.tint = state.tint;
    colour.tintWhite = state.tint == kWhite32;
    colour.gradient = flatColour ? nullptr : &gradient;
  }

  FragmentInput in;
  in.material = state.material;
  in.mainTexture = state.mainTexture;
  in.tint = state.tint;
  in.color = v0->color;

  // Each edge bounds a row's run by a quotient (see below) whose dividend moves by a fixed amount per
  // row, so it is carried from row to row as quotient and remainder instead of divided anew.
  const std::int64_t cx = x0 * kSubpixel + kHalfSubpixel;
  RowBound bounds[3];
  for (int e = 0; e < 3; ++e) {
    const std::int64_t value = edges[e].At(cx, y0 * kSubpixel + kHalfSubpixel) + edges[e].bias;
    bounds[e].Start(value, edges[e].StepX(), edges[e].dx * kSubpixel);
  }

  for (std::int64_t py = y0; py <= y1; ++py, bounds[0].NextRow(), bounds[1].NextRow(), bounds[2].NextRow()) {
    if (bands > 1 && (py / kBandRows) % bands != band) continue;  // another thread's rows
    const std::int64_t cy = py * kSubpixel + kHalfSubpixel;
    // The covered run of this row, solved exactly from the three edge inequalities: pixel k is inside
    // edge e while value + step × k >= 0.
    std::int64_t kMin = 0;
    std::int64_t kMax = x1 - x0;
    bool empty = false;
    for (const RowBound& b : bounds) {
      if (b.kind == RowBound::kNone) {
        if (b.a < 0) empty = true;
      } else if (b.kind == RowBound::kLower) {
        kMin = std::max(kMin, b.Ceil());
      } else {
        kMax = std::min(kMax, b.q);
      }
    }
    if (empty || kMin > kMax) continue;
    const std::int64_t start[3] = {0, edges[1].At(cx, cy), edges[2].At(cx, cy)};

    const std::int64_t w1 = start[1] + step1 * kMin;
    const std::int64_t w2 = start[2] + step2 * kMin;
    gradient.w1 = w1;
    gradient.w2 = w2;
    const std::int64_t first = x0 + kMin;
    const std::int64_t n = kMax - kMin + 1;
    Color32* row = &target_.At(0, static_cast<int>(py));
    const Color32* maskRow = state.mask ? &state.mask->At(0, static_cast<int>(py)) : nullptr;
    const bool maskInside = state.maskInside;
    fragments += static_cast<std::uint64_t>(n);

    if (spritePath) {
      if (texels) {
        const double l1 = static_cast<double>(w1) * inverseArea;
        const double l2 = static_cast<double>(w2) * inverseArea;
        const double offset = bilinear ? 0.5 : 0.0;
        walk.u = TexelFixed((u0 + l1 * du1 + l2 * du2) * texels->width - offset, kPositionLimit);
        walk.v = TexelFixed((t0 + l1 * dv1 + l2 * dv2) * texels->height - offset, kPositionLimit);
      }
      const TexelWalk* w = texels ? &walk : nullptr;
      const Color32* runMask = maskRow ? maskRow + first : nullptr;
      switch (blend) {
        case BlendMode::AlphaBlend:
          SpriteRun<BlendMode::AlphaBlend>(row + first, n, w, bilinear, colour, runMask, maskInside);
          break;
        case BlendMode::Additive:
          SpriteRun<BlendMode::Additive>(row + first, n, w, bilinear, colour, runMask, maskInside);
          break;
        case BlendMode::Replace:
        default:
          SpriteRun<BlendMode::Replace>(row + first, n, w, bilinear, colour, runMask, maskInside);
          break;
      }
      continue;
    }

    if (state.shader->span) {
      ShadeSpan(*state.shader, state, row, first, py, n, uv, w1, w2, step1, step2, inverseArea, maskRow, v0->color);
      continue;
    }
    in.y = static_cast<int>(py);
    const ColourGradient* perPixel = flatColour ? nullptr : &gradient;
    switch (blend) {
      case BlendMode::AlphaBlend:
        FragmentRun<BlendMode::AlphaBlend>(row, first, n, in, fragment, uv, perPixel, w1, w2, step1, step2, inverseArea,
                                           maskRow, maskInside);
        break;
      case BlendMode::Additive:
        FragmentRun<BlendMode::Additive>(row, first, n, in, fragment, uv, perPixel, w1, w2, step1, step2, inverseArea,
                                         maskRow, maskInside);
        break;
      case BlendMode::Replace:
      default:
        FragmentRun<BlendMode::Replace>(row, first, n, in, fragment, uv, perPixel, w1, w2, step1, step2, inverseArea,
                                        maskRow, maskInside);
        break;
    }
  }
}

}  // namespace engine
