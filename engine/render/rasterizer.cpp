#include "engine/render/rasterizer.h"

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

#include <algorithm>
#include <cfloat>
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

// The pixels a triangle may touch: the target's clip rectangle, within the target.
struct ClipBox {
  int x0, y0, x1, y1;  // x1, y1 exclusive
  int targetWidth, targetHeight;
};

// A covered run of one row: pixels first … first + n − 1, with edge values 1 and 2 at the first.
struct RowRun {
  std::int64_t first = 0;
  std::int64_t n = 0;
  std::int64_t w1 = 0, w2 = 0;
};

// Where a triangle's runs copy texels 1:1 (CopyRow), the texel each pixel (x, y) reads: column
// x + column of texel row rowSign·y + row.
struct CopyPlacement {
  std::int64_t column = 0, row = 0;
  int rowSign = 1;
  bool operator==(const CopyPlacement&) const = default;
};

// One triangle set up for drawing row by row, from its first row to its last: which pixels of each
// row it covers (solved exactly from the three edge inequalities) and how a run is shaded. Rows are
// visited in order, each once (Row, then NextRow), so that the edge bounds are carried from row to
// row instead of divided anew.
class TriangleRows {
 public:
  TriangleRows() = default;
  TriangleRows(const TriangleRows&) = delete;  // the colour refers to the gradient inside
  TriangleRows& operator=(const TriangleRows&) = delete;

  // False when the triangle covers nothing (or cannot be drawn); then nothing is drawn.
  bool Start(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterState& state,
             const ClipBox& clip);

  std::int64_t firstRow() const { return y0_; }
  std::int64_t lastRow() const { return y1_; }

  // The covered run of the row being visited; false when the row has none.
  bool Row(RowRun& run) const {
    // The bounds lie in kind order: those of horizontal edges, lower bounds, upper bounds.
    int i = 0;
    for (; i < noneBounds_; ++i)
      if (bounds_[i].a < 0) return false;
    std::int64_t kMin = 0;
    std::int64_t kMax = x1_ - x0_;
    for (; i < upperFrom_; ++i) kMin = std::max(kMin, bounds_[i].Ceil());
    for (; i < 3; ++i) kMax = std::min(kMax, bounds_[i].q);
    if (kMin > kMax) return false;
    run.first = x0_ + kMin;
    run.n = kMax - kMin + 1;
    run.w1 = rowW1_ + step1_ * kMin;
    run.w2 = rowW2_ + step2_ * kMin;
    return true;
  }
  void NextRow() {
    for (RowBound& b : bounds_) b.NextRow();
    rowW1_ += w1PerRow_;
    rowW2_ += w2PerRow_;
  }

  // Whether runs are shaded by the inline sprite fragment with one constant colour and no gradient:
  // then two such triangles of one state that meet in a row shade as one run, when their texel walks
  // continue each other.
  bool flatSprite() const { return spritePath_ && colour_.flat; }
  bool textured() const { return texels_ != nullptr; }
  // Whether runs step a texel walk (the sprite path with a texture, and something to show).
  bool walks() const { return spritePath_ && texels_ && !invisible_; }
  const TexelWalk& walk() const { return walk_; }
  // The sprite path's texel positions at the run's first pixel (into walk()).
  void PlaceWalk(const RowRun& run) {
    const double l1 = static_cast<double>(run.w1) * inverseArea_;
    const double l2 = static_cast<double>(run.w2) * inverseArea_;
    const double offset = bilinear_ ? 0.5 : 0.0;
    walk_.u = TexelFixed((uv_[0] + l1 * uv_[1] + l2 * uv_[2]) * texels_->width - offset, kPositionLimit);
    walk_.v = TexelFixed((uv_[3] + l1 * uv_[4] + l2 * uv_[5]) * texels_->height - offset, kPositionLimit);
  }

  // Shades and blends the run into row py of the target. On the sprite path with a texture, the walk
  // must have been placed at the run's first pixel.
  void Shade(ColorBuffer& target, std::int64_t py, const RowRun& run) {
    if (invisible_) return;
    if (copyRows_ && CopyRow(target, py, run)) return;
    ShadeAny(target, py, run);
  }

  // When the two triangles, one state and one colour, make up an axis-aligned rectangle whose runs
  // are all copied 1:1 with the same texel for each pixel as each triangle's own walk gives: draws the
  // rectangle row by row as one run per row and returns true; else draws nothing.
  bool CopyRectangleWith(const TriangleRows& other, ColorBuffer& target, int band, int bands,
                         std::uint64_t& fragments) const;

 private:
  const RasterState* state_ = nullptr;
  std::int64_t x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
  FixedPoint p_[3] = {};  // the corners, counter-clockwise
  std::int64_t area_ = 0;
  Edge edges_[3] = {Edge({}, {}), Edge({}, {}), Edge({}, {})};
  RowBound bounds_[3];
  int noneBounds_ = 0, upperFrom_ = 0;
  std::int64_t rowW1_ = 0, rowW2_ = 0;  // edge values 1 and 2 at the row's pixel x0_
  std::int64_t w1PerRow_ = 0, w2PerRow_ = 0;
  std::int64_t step1_ = 0, step2_ = 0;
  double inverseArea_ = 0;
  double uv_[6] = {};
  bool flatColour_ = true;
  Color32 firstColour_ = kWhite32;
  ColourGradient gradient_;
  bool spritePath_ = false;
  const ColorBuffer* texels_ = nullptr;
  TexelWalk walk_;
  bool bilinear_ = false;
  SpanColour colour_;
  FragmentInput in_;
  // Runs that may read one texel row 1:1 (see CopyRow).
  bool copyRows_ = false;
  // The sprite fragment's alpha is 0 throughout (a vertex colour or tint of alpha 0), blended in a
  // mode where such a fragment leaves the target as it is: nothing is shaded.
  bool invisible_ = false;

  // The run as consecutive texels of one texture row over the target's row, when its texels are that
  // (1:1, axis-aligned, inside the texture, one texel per pixel): what SpriteRun does, without its
  // dispatch.
  bool CopyRow(ColorBuffer& target, std::int64_t py, const RowRun& run) {
    const TexelWalk& w = walk_;
    if (bilinear_ && ((w.u | w.v) & 0xFF0000) != 0) return false;
    if (w.u < 0 || w.v < 0 || (w.u >> 24) + run.n > w.width || (w.v >> 24) >= w.height) return false;
    const Color32* src = w.data + static_cast<std::size_t>(w.v >> 24) * static_cast<std::size_t>(w.width) +
                         static_cast<std::size_t>(w.u >> 24);
    OverRow(&target.At(0, static_cast<int>(py)) + run.first, src, run.n, colour_);
    return true;
  }
  void ShadeAny(ColorBuffer& target, std::int64_t py, const RowRun& run);
  bool PlacesCopies(CopyPlacement& out) const;
};

bool TriangleRows::Start(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterState& state,
                         const ClipBox& clip) {
  if (!state.shader || !state.shader->fragment) return false;
  if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return false;
  if (state.mask && (state.mask->width != clip.targetWidth || state.mask->height != clip.targetHeight)) return false;
  state_ = &state;

  const RasterVertex* v0 = &a;
  const RasterVertex* v1 = &b;
  const RasterVertex* v2 = &c;
  FixedPoint p0{}, p1{}, p2{};
  if (!ToFixed(v0->x, p0.x) || !ToFixed(v0->y, p0.y) || !ToFixed(v1->x, p1.x) || !ToFixed(v1->y, p1.y) ||
      !ToFixed(v2->x, p2.x) || !ToFixed(v2->y, p2.y)) {
    return false;
  }
  std::int64_t area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  if (area == 0) return false;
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
  x0_ = std::max<std::int64_t>(clip.x0, CeilDiv(minX - kHalfSubpixel, kSubpixel));
  x1_ = std::min<std::int64_t>(clip.x1 - 1, FloorDiv(maxX - kHalfSubpixel, kSubpixel));
  y0_ = std::max<std::int64_t>(clip.y0, CeilDiv(minY - kHalfSubpixel, kSubpixel));
  y1_ = std::min<std::int64_t>(clip.y1 - 1, FloorDiv(maxY - kHalfSubpixel, kSubpixel));
  if (state.clipped) {
    x0_ = std::max<std::int64_t>(x0_, state.clipX0);
    x1_ = std::min<std::int64_t>(x1_, state.clipX1 - 1);
    y0_ = std::max<std::int64_t>(y0_, state.clipY0);
    y1_ = std::min<std::int64_t>(y1_, state.clipY1 - 1);
  }
  if (x0_ > x1_ || y0_ > y1_) return false;

  p_[0] = p0;
  p_[1] = p1;
  p_[2] = p2;
  area_ = area;
  // Edge i is opposite vertex i; its value is vertex i's barycentric weight × area.
  edges_[0] = Edge(p1, p2);
  edges_[1] = Edge(p2, p0);
  edges_[2] = Edge(p0, p1);

  inverseArea_ = 1.0 / static_cast<double>(area);
  const double u0 = v0->u, du1 = static_cast<double>(v1->u) - u0, du2 = static_cast<double>(v2->u) - u0;
  const double t0 = v0->v, dv1 = static_cast<double>(v1->v) - t0, dv2 = static_cast<double>(v2->v) - t0;
  const double uv[6] = {u0, du1, du2, t0, dv1, dv2};
  std::copy(uv, uv + 6, uv_);
  flatColour_ = v0->color == v1->color && v0->color == v2->color;
  firstColour_ = v0->color;
  gradient_.inverseArea = inverseArea_;
  const double c0[4] = {static_cast<double>(v0->color.r), static_cast<double>(v0->color.g),
                        static_cast<double>(v0->color.b), static_cast<double>(v0->color.a)};
  const double dc1[4] = {v1->color.r - c0[0], v1->color.g - c0[1], v1->color.b - c0[2], v1->color.a - c0[3]};
  const double dc2[4] = {v2->color.r - c0[0], v2->color.g - c0[1], v2->color.b - c0[2], v2->color.a - c0[3]};
  std::copy(c0, c0 + 4, gradient_.c0);
  std::copy(dc1, dc1 + 4, gradient_.dc1);
  std::copy(dc2, dc2 + 4, gradient_.dc2);

  step1_ = edges_[1].StepX();
  step2_ = edges_[2].StepX();
  gradient_.step1 = step1_;
  gradient_.step2 = step2_;

  // The standard sprite fragment runs inline, stepping texel positions in fixed point.
  using FragmentPointer = bool (*)(const FragmentInput&, Color32&);
  const FragmentPointer* target = state.shader->fragment.target<FragmentPointer>();
  texels_ = state.mainTexture ? &state.mainTexture->texels() : nullptr;
  spritePath_ = target && *target == &SpriteFragment && (!texels_ || (texels_->width > 0 && texels_->height > 0));
  if (spritePath_) {
    if (texels_) {
      walk_.data = texels_->pixels.data();
      walk_.width = texels_->width;
      walk_.height = texels_->height;
      walk_.wrap = state.mainTexture->wrapMode;
      bilinear_ = state.mainTexture->filterMode != FilterMode::Point;
      const double dl1 = static_cast<double>(step1_) * inverseArea_;
      const double dl2 = static_cast<double>(step2_) * inverseArea_;
      walk_.stepU = TexelFixed((dl1 * du1 + dl2 * du2) * texels_->width, kStepLimit);
      walk_.stepV = TexelFixed((dl1 * dv1 + dl2 * dv2) * texels_->height, kStepLimit);
    }
    colour_.flat = flatColour_;
    colour_.flatColour = v0->color;
    colour_.flatWhite = flatColour_ && v0->color == kWhite32;
    colour_.tint = state.tint;
    colour_.tintWhite = state.tint == kWhite32;
    colour_.gradient = flatColour_ ? nullptr : &gradient_;
    const BlendMode blend = state.shader->blend;
    invisible_ = (blend == BlendMode::AlphaBlend || blend == BlendMode::Additive) &&
                 ((v0->color.a == 0 && v1->color.a == 0 && v2->color.a == 0) || state.tint.a == 0);
    copyRows_ = texels_ && state.shader->blend == BlendMode::AlphaBlend && flatColour_ && !state.mask &&
                walk_.stepU == (std::int64_t{1} << 24) && walk_.stepV == 0;
  }

  in_.material = state.material;
  in_.mainTexture = state.mainTexture;
  in_.tint = state.tint;
  in_.color = v0->color;

  // Each edge bounds a row's run by a quotient whose dividend moves by a fixed amount per row (see
  // RowBound).
  const std::int64_t cx = x0_ * kSubpixel + kHalfSubpixel;
  const std::int64_t cy = y0_ * kSubpixel + kHalfSubpixel;
  RowBound bounds[3];
  for (int e = 0; e < 3; ++e) {
    const std::int64_t value = edges_[e].At(cx, cy) + edges_[e].bias;
    bounds[e].Start(value, edges_[e].StepX(), edges_[e].dx * kSubpixel);
  }
  int next = 0;
  for (RowBound::Kind kind : {RowBound::kNone, RowBound::kLower, RowBound::kUpper}) {
    if (kind == RowBound::kUpper) upperFrom_ = next;
    for (const RowBound& bound : bounds)
      if (bound.kind == kind) bounds_[next++] = bound;
    if (kind == RowBound::kNone) noneBounds_ = next;
  }
  rowW1_ = edges_[1].At(cx, cy);
  rowW2_ = edges_[2].At(cx, cy);
  w1PerRow_ = edges_[1].dx * kSubpixel;
  w2PerRow_ = edges_[2].dx * kSubpixel;
  return true;
}

void TriangleRows::ShadeAny(ColorBuffer& target, std::int64_t py, const RowRun& run) {
  const RasterState& state = *state_;
  const std::int64_t first = run.first, n = run.n;
  Color32* row = &target.At(0, static_cast<int>(py));
  const Color32* maskRow = state.mask ? &state.mask->At(0, static_cast<int>(py)) : nullptr;
  const bool maskInside = state.maskInside;
  const BlendMode blend = state.shader->blend;
  if (spritePath_) {
    gradient_.w1 = run.w1;
    gradient_.w2 = run.w2;
    const TexelWalk* w = texels_ ? &walk_ : nullptr;
    const Color32* runMask = maskRow ? maskRow + first : nullptr;
    switch (blend) {
      case BlendMode::AlphaBlend:
        SpriteRun<BlendMode::AlphaBlend>(row + first, n, w, bilinear_, colour_, runMask, maskInside);
        break;
      case BlendMode::Additive:
        SpriteRun<BlendMode::Additive>(row + first, n, w, bilinear_, colour_, runMask, maskInside);
        break;
      case BlendMode::Replace:
      default:
        SpriteRun<BlendMode::Replace>(row + first, n, w, bilinear_, colour_, runMask, maskInside);
        break;
    }
    return;
  }
  if (state.shader->span) {
    ShadeSpan(*state.shader, state, row, first, py, n, uv_, run.w1, run.w2, step1_, step2_, inverseArea_, maskRow,
              firstColour_);
    return;
  }
  in_.y = static_cast<int>(py);
  const FragmentFunction& fragment = state.shader->fragment;
  const ColourGradient* perPixel = flatColour_ ? nullptr : &gradient_;
  if (perPixel) {
    gradient_.w1 = run.w1;
    gradient_.w2 = run.w2;
  }
  switch (blend) {
    case BlendMode::AlphaBlend:
      FragmentRun<BlendMode::AlphaBlend>(row, first, n, in_, fragment, uv_, perPixel, run.w1, run.w2, step1_, step2_,
                                         inverseArea_, maskRow, maskInside);
      break;
    case BlendMode::Additive:
      FragmentRun<BlendMode::Additive>(row, first, n, in_, fragment, uv_, perPixel, run.w1, run.w2, step1_, step2_,
                                       inverseArea_, maskRow, maskInside);
      break;
    case BlendMode::Replace:
    default:
      FragmentRun<BlendMode::Replace>(row, first, n, in_, fragment, uv_, perPixel, run.w1, run.w2, step1_, step2_,
                                      inverseArea_, maskRow, maskInside);
      break;
  }
}

// Asks for the pixels of a row of the target ahead of drawing it: the blend reads them where the
// sprite is partly clear, and a wide target's rows each lie in a page of their own, where the
// processor's own prefetching does not follow. Prefetches alone gained nothing (measured); a load of
// the row's first pixel first (which waits for its page) makes them take effect.
void FetchRow(const Color32* row, std::int64_t n) {
  const volatile std::uint8_t* first = &row[0].a;
  static_cast<void>(*first);
  for (std::int64_t k = 16; k < n; k += 16) __builtin_prefetch(row + k, 1);
  __builtin_prefetch(row + n - 1, 1);
}

bool OwnRow(std::int64_t py, int band, int bands) { return bands <= 1 || (py / kBandRows) % bands == band; }

// The texels this triangle's runs copy, for every pixel of its box that it covers. A run's texel
// position is worked out in double at its first pixel (PlaceWalk) and floored; where the exact value
// lies farther from a texel edge than the double sum's rounding can move it, the floor is the exact
// value's. The exact values are affine in the pixel, so over the box they lie between those at its
// corners, worked out here with room for their own rounding. False when those come too near a texel edge (for bilinear
// filtering, also the limit of 1/256 texel under which a run is copied), when the texels leave the
// texture, or for coordinates beyond the reach of exact doubles.
bool TriangleRows::PlacesCopies(CopyPlacement& out) const {
  if (!copyRows_) return false;
  constexpr std::int64_t kExactReach = std::int64_t{1} << 24;  // edge values stay below 2^53
  for (const FixedPoint& p : p_)
    if (p.x < -kExactReach || p.x > kExactReach || p.y < -kExactReach || p.y > kExactReach) return false;
  const double offset = bilinear_ ? 0.5 : 0.0;
  const double limit = bilinear_ ? 1.0 / 256 : 1.0;
  struct Corner {
    std::int64_t x, y, w1, w2;
  };
  Corner corners[4];
  int next = 0;
  for (std::int64_t y : {y0_, y1_})
    for (std::int64_t x : {x0_, x1_}) {
      const std::int64_t cx = x * kSubpixel + kHalfSubpixel, cy = y * kSubpixel + kHalfSubpixel;
      corners[next++] = {x, y, edges_[1].At(cx, cy), edges_[2].At(cx, cy)};
    }
  // The largest pixel coordinate, which the positions are compared with.
  const double reach = static_cast<double>(std::max({std::abs(x0_), std::abs(x1_), std::abs(y0_), std::abs(y1_)}));
  auto exact = [&](const Corner& c, const double* uv, int size) {
    const double l1 = static_cast<double>(c.w1) * uv[1], l2 = static_cast<double>(c.w2) * uv[2];
    return (uv[0] + (l1 + l2) / static_cast<double>(area_)) * size - offset;
  };
  // The whole number n that every position less sign × its pixel (x or y) floors to, with the room
  // the roundings need on both sides: a few of them, of the largest terms (the barycentric weights
  // are at most 1 inside the triangle, at most 2 across its box; the pixel), in the run's sum and in
  // the corner's here.
  auto whole = [&](const double* uv, int size, bool alongX, int sign, std::int64_t& n) {
    const double room = 32 * DBL_EPSILON *
                        (size * (std::fabs(uv[0]) + 2 * std::fabs(uv[1]) + 2 * std::fabs(uv[2])) + offset + 1 + reach);
    double low = INFINITY, high = -INFINITY;
    for (const Corner& c : corners) {
      const double g = exact(c, uv, size) - sign * static_cast<double>(alongX ? c.x : c.y);
      low = std::min(low, g);
      high = std::max(high, g);
    }
    const double floorLow = std::floor(low - room);
    if (!(std::fabs(floorLow) < 1e12) || !(high + room < floorLow + limit)) return false;  // also NaN
    n = static_cast<std::int64_t>(floorLow);
    return true;
  };
  const int width = texels_->width, height = texels_->height;
  out.rowSign = y1_ > y0_ && exact(corners[2], uv_ + 3, height) < exact(corners[0], uv_ + 3, height) ? -1 : 1;
  if (!whole(uv_, width, true, 1, out.column) || !whole(uv_ + 3, height, false, out.rowSign, out.row)) return false;
  const std::int64_t rowA = out.rowSign * y0_ + out.row, rowB = out.rowSign * y1_ + out.row;
  return x0_ + out.column >= 0 && x1_ + out.column < width && std::min(rowA, rowB) >= 0 &&
         std::max(rowA, rowB) < height;
}

bool TriangleRows::CopyRectangleWith(const TriangleRows& other, ColorBuffer& target, int band, int bands,
                                     std::uint64_t& fragments) const {
  if (!flatSprite() || !other.flatSprite() || colour_.flatColour != other.colour_.flatColour) return false;
  if (x0_ != other.x0_ || x1_ != other.x1_ || y0_ != other.y0_ || y1_ != other.y1_) return false;
  // Halves of one axis-aligned rectangle: the six corners take two x and two y values, and the corner
  // each triangle lacks (the value it has once along each axis) is opposite the other's, so they
  // share the diagonal.
  const std::int64_t left = std::min({p_[0].x, p_[1].x, p_[2].x}), right = std::max({p_[0].x, p_[1].x, p_[2].x});
  const std::int64_t top = std::min({p_[0].y, p_[1].y, p_[2].y}), bottom = std::max({p_[0].y, p_[1].y, p_[2].y});
  for (const TriangleRows* t : {this, &other})
    for (const FixedPoint& p : t->p_)
      if ((p.x != left && p.x != right) || (p.y != top && p.y != bottom)) return false;
  if ((p_[0].x ^ p_[1].x ^ p_[2].x) == (other.p_[0].x ^ other.p_[1].x ^ other.p_[2].x) ||
      (p_[0].y ^ p_[1].y ^ p_[2].y) == (other.p_[0].y ^ other.p_[1].y ^ other.p_[2].y))
    return false;
  // No pixel centre on the rectangle's sides: then the triangles cover the centres inside it, each
  // once (the diagonal's edge values are opposite and one of its two biases is 0), which are the
  // pixels of the box.
  for (std::int64_t side : {left, right, top, bottom})
    if ((side & (kSubpixel - 1)) == kHalfSubpixel) return false;
  CopyPlacement mine, theirs;
  if (!PlacesCopies(mine) || !other.PlacesCopies(theirs) || !(mine == theirs)) return false;
  const std::int64_t n = x1_ - x0_ + 1;
  const std::size_t width = static_cast<std::size_t>(walk_.width);
  const std::int64_t column = x0_ + mine.column;
  // The texture's clear and opaque runs, unless it is the target (drawn into while it is read).
  const std::shared_ptr<const TexelRowSpans> spans =
      invisible_ || texels_ == &target ? nullptr : state_->mainTexture->rowSpans();
  // Rows a few ahead are brought near while this one is drawn (see FetchRow).
  constexpr std::int64_t kRowsAhead = 4;
  auto fetch = [&](std::int64_t py) {
    if (py <= y1_ && OwnRow(py, band, bands)) FetchRow(&target.At(0, static_cast<int>(py)) + x0_, n);
  };
  if (!invisible_)
    for (std::int64_t py = y0_; py < y0_ + kRowsAhead; ++py) fetch(py);
  for (std::int64_t py = y0_; py <= y1_; ++py) {
    if (!OwnRow(py, band, bands)) continue;
    fragments += static_cast<std::uint64_t>(n);
    if (invisible_) continue;
    fetch(py + kRowsAhead);
    const std::size_t row = static_cast<std::size_t>(mine.rowSign * py + mine.row);
    const Color32* src = walk_.data + row * width + static_cast<std::size_t>(column);
    Color32* dst = &target.At(0, static_cast<int>(py)) + x0_;
    if (spans)
      OverRowSpan(dst, src, n, column, spans->rows[row], colour_);
    else
      OverRow(dst, src, n, colour_);
  }
  return true;
}

// One triangle, row by row; with several bands only the rows of `band`.
void RasterizeTriangle(ColorBuffer& target, const ClipBox& clip, const RasterVertex& a, const RasterVertex& b,
                       const RasterVertex& c, const RasterState& state, int band, int bands, std::uint64_t& fragments) {
  TriangleRows t;
  if (!t.Start(a, b, c, state, clip)) return;
  RowRun run;
  for (std::int64_t py = t.firstRow(); py <= t.lastRow(); ++py, t.NextRow()) {
    if (!OwnRow(py, band, bands) || !t.Row(run)) continue;
    fragments += static_cast<std::uint64_t>(run.n);
    if (t.walks()) t.PlaceWalk(run);
    t.Shade(target, py, run);
  }
}

bool SameState(const RasterState& a, const RasterState& b) {
  return a.shader == b.shader && a.material == b.material && a.mainTexture == b.mainTexture && a.tint == b.tint &&
         a.mask == b.mask && a.maskInside == b.maskInside && a.clipped == b.clipped && a.clipX0 == b.clipX0 &&
         a.clipY0 == b.clipY0 && a.clipX1 == b.clipX1 && a.clipY1 == b.clipY1;
}

// Two triangles of one state (a sprite's quad), row by row together: in each row the first's run,
// then the second's, which is the order of drawing one after the other, since rows share no pixels.
// Where the two runs of a row meet and the second's texel walk continues the first's exactly (same
// steps, its start where the first's walk arrives), they are shaded as one run: every pixel reads the
// same texels with the same colour as on its own, so the bytes are the same.
void RasterizePair(ColorBuffer& target, const ClipBox& clip, const DrawList::Item& first, const DrawList::Item& second,
                   int band, int bands, std::uint64_t& fragments) {
  TriangleRows a, b;
  const bool hasA = a.Start(first.v[0], first.v[1], first.v[2], first.state, clip);
  const bool hasB = b.Start(second.v[0], second.v[1], second.v[2], second.state, clip);
  if (!hasA || !hasB) {
    if (hasA) RasterizeTriangle(target, clip, first.v[0], first.v[1], first.v[2], first.state, band, bands, fragments);
    if (hasB)
      RasterizeTriangle(target, clip, second.v[0], second.v[1], second.v[2], second.state, band, bands, fragments);
    return;
  }
  if (a.CopyRectangleWith(b, target, band, bands, fragments)) return;
  const bool textured = a.textured();
  const bool joinable = a.flatSprite() && b.flatSprite() && first.v[0].color == second.v[0].color &&
                        (!textured || (a.walk().stepU == b.walk().stepU && a.walk().stepV == b.walk().stepV));
  const std::int64_t top = std::max(a.lastRow(), b.lastRow());
  RowRun ra, rb;
  for (std::int64_t py = std::min(a.firstRow(), b.firstRow()); py <= top; ++py) {
    const bool inA = py >= a.firstRow() && py <= a.lastRow();
    const bool inB = py >= b.firstRow() && py <= b.lastRow();
    if (OwnRow(py, band, bands)) {
      const bool runA = inA && a.Row(ra);
      const bool runB = inB && b.Row(rb);
      if (runA) fragments += static_cast<std::uint64_t>(ra.n);
      if (runB) fragments += static_cast<std::uint64_t>(rb.n);
      if (runA && a.walks()) a.PlaceWalk(ra);
      if (runB && b.walks()) b.PlaceWalk(rb);
      bool joined = false;
      if (runA && runB && joinable) {
        // The left run's walk carried to the right run's first pixel must be the right run's own.
        auto continues = [&](TriangleRows& left, RowRun& leftRun, const TriangleRows& right, const RowRun& rightRun) {
          if (leftRun.first + leftRun.n != rightRun.first) return false;
          if (textured && (left.walk().u + left.walk().stepU * leftRun.n != right.walk().u ||
                           left.walk().v + left.walk().stepV * leftRun.n != right.walk().v))
            return false;
          RowRun whole = leftRun;
          whole.n += rightRun.n;
          left.Shade(target, py, whole);
          return true;
        };
        joined = continues(a, ra, b, rb) || continues(b, rb, a, ra);
      }
      if (!joined) {
        if (runA) a.Shade(target, py, ra);
        if (runB) b.Shade(target, py, rb);
      }
    }
    if (inA) a.NextRow();
    if (inB) b.NextRow();
  }
}

// The items in order, those of one state two by two.
void RasterizeItems(ColorBuffer& target, const ClipBox& clip, const std::vector<DrawList::Item>& items, int band,
                    int bands, std::uint64_t& fragments) {
  std::size_t i = 0;
  for (; i + 1 < items.size(); ++i) {
    const DrawList::Item& item = items[i];
    if (SameState(item.state, items[i + 1].state)) {
      RasterizePair(target, clip, item, items[i + 1], band, bands, fragments);
      ++i;
      continue;
    }
    RasterizeTriangle(target, clip, item.v[0], item.v[1], item.v[2], item.state, band, bands, fragments);
  }
  if (i < items.size())
    RasterizeTriangle(target, clip, items[i].v[0], items[i].v[1], items[i].v[2], items[i].state, band, bands,
                      fragments);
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
  const ClipBox clip{clipX0_, clipY0_, clipX1_, clipY1_, target_.width, target_.height};
  RasterizeTriangle(target_, clip, a, b, c, state, 0, 1, fragments_);
}

void Rasterizer::Draw(const DrawList& list, int threads) {
  const auto& items = list.items();
  if (items.empty()) return;
  if (threads <= 0) threads = DefaultThreadCount();
  // Small targets are not worth the threads.
  const int rows = clipY1_ - clipY0_;
  threads = std::clamp(threads, 1, std::max(1, rows / kBandRows));
  const ClipBox clip{clipX0_, clipY0_, clipX1_, clipY1_, target_.width, target_.height};
  if (threads == 1) {
    RasterizeItems(target_, clip, items, 0, 1, fragments_);
    return;
  }
  std::vector<std::uint64_t> counts(static_cast<std::size_t>(threads), 0);
  RasterThreads::Shared().Run(threads, [&](int band) {
    RasterizeItems(target_, clip, items, band, threads, counts[static_cast<std::size_t>(band)]);
  });
  for (std::uint64_t c : counts) fragments_ += c;
}

int Rasterizer::DefaultThreadCount() {
  unsigned n = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(n, 1u, 8u));
}

}  // namespace engine
