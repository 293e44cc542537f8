/*
 * Turns a sprite into textured quads around its pivot, then into triangles in target pixels. Build
 * cuts the two axes independently into slices that pair a stretch of position with a stretch of
 * texture coordinate, and crosses them so that each vertical slice meets each horizontal one.
 * Append takes those quads through a matrix and adds them to a draw list. Nothing is kept between
 * calls, so the same input gives the same quads for drawing and for measuring.
 */
#include "engine/render/sprite_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Cuts [start, start + length) into slices: the borders keep their size (shrunk together when they do
// not fit), the middle takes the rest. Positions in world units, texture coordinates from texel edges.
struct Slice {
  float p0, p1, t0, t1;
};

std::vector<Slice> Slices(float start, float length, float borderLow, float borderHigh, float t0, float tLow,
                          float tHigh, float t1) {
  // Borders of 1 and 3 on a length of 2 are both halved, to 0.5 and 1.5, which leaves no middle.
  // The test for a positive total also keeps a zero total out of the division.
  float total = borderLow + borderHigh;
  if (total > length && total > 0) {
    borderLow *= length / total;
    borderHigh *= length / total;
  }
  std::vector<Slice> out;
  const float a = start, b = start + borderLow, c = start + length - borderHigh, d = start + length;
  // Pieces without extent are dropped: no borders gives the middle alone, and a length of zero or
  // less gives no slices.
  if (b > a) out.push_back({a, b, t0, tLow});
  if (c > b) out.push_back({b, c, tLow, tHigh});
  if (d > c) out.push_back({c, d, tHigh, t1});
  return out;
}

std::vector<Slice> Tiles(float start, float length, float tile, float t0, float t1) {
  std::vector<Slice> out;
  // Written as negations so that NaN is refused too.
  if (!(tile > 0) || !(length > 0)) return out;
  // The small deduction stops rounding noise from adding a sliver: a ratio of 3.00001 gives 3
  // tiles, while 2.5 still gives 3.
  const int count = static_cast<int>(std::ceil(length / tile - 1e-4f));
  for (int i = 0; i < count && i < 4096; ++i) {
    const float p0 = start + static_cast<float>(i) * tile;
    const float p1 = std::min(start + length, p0 + tile);
    // A cut tile shows only the matching part of the picture: with length 2.5 and tile 1, the
    // third tile is 0.5 long and stops halfway from t0 to t1.
    out.push_back({p0, p1, t0, t0 + (t1 - t0) * (p1 - p0) / tile});
  }
  return out;
}

}  // namespace

std::vector<SpriteGeometry::Quad> SpriteGeometry::Build(const Sprite& sprite, SpriteDrawMode mode,
                                                        const Vector2& drawnSize, bool flipX, bool flipY) {
  std::vector<Quad> quads;
  Build(sprite, mode, drawnSize, flipX, flipY, quads);
  return quads;
}

void SpriteGeometry::Build(const Sprite& sprite, SpriteDrawMode mode, const Vector2& drawnSize, bool flipX, bool flipY,
                           std::vector<Quad>& quads) {
  quads.clear();
  const Texture* texture = sprite.texture().get();
  // A missing or empty texture counts as one texel wide, so the divisions below never meet zero.
  const float tw = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : 1.0f;
  const float th = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1.0f;
  const Rect& r = sprite.rect();
  // Texels become fractions of the texture: x 16 and width 32 in a texture 128 wide give 0.125 to
  // 0.375.
  const float u0 = r.x / tw, u1 = (r.x + r.width) / tw;
  const float v0 = r.y / th, v1 = (r.y + r.height) / th;
  const Vector2 size = mode == SpriteDrawMode::Simple ? sprite.size() : drawnSize;
  // The pivot is a fraction of the size: 0.5 of a width of 2 puts the left edge at -1.
  const float left = -sprite.pivot().x * size.x;
  const float bottom = -sprite.pivot().y * size.y;

  if (mode == SpriteDrawMode::Simple) {
    // One quad; no slices to cut.
    Quad q{left, bottom, left + size.x, bottom + size.y, u0, v0, u1, v1};
    // Positions are mirrored about the pivot while texture coordinates stay, so x0 and x1 swap
    // sides.
    if (flipX) q.x0 = -q.x0, q.x1 = -q.x1;
    if (flipY) q.y0 = -q.y0, q.y1 = -q.y1;
    quads.push_back(q);
    return;
  }
  std::vector<Slice> xs, ys;
  if (mode == SpriteDrawMode::Sliced) {
    // The border is in texels, x and z for left and right, y and w for bottom and top. Positions
    // need it in world units, texture coordinates in texels.
    const Vector4& b = sprite.border();
    const float ppu = sprite.pixelsPerUnit();
    xs = Slices(left, size.x, b.x / ppu, b.z / ppu, u0, (r.x + b.x) / tw, (r.x + r.width - b.z) / tw, u1);
    ys = Slices(bottom, size.y, b.y / ppu, b.w / ppu, v0, (r.y + b.y) / th, (r.y + r.height - b.w) / th, v1);
  } else if (mode == SpriteDrawMode::Tiled) {
    // Repeating by geometry works for a sprite that is only part of its texture, where wrapping
    // would repeat the whole texture.
    xs = Tiles(left, size.x, sprite.size().x, u0, u1);
    ys = Tiles(bottom, size.y, sprite.size().y, v0, v1);
  } else {
    xs.push_back({left, left + size.x, u0, u1});
    ys.push_back({bottom, bottom + size.y, v0, v1});
  }
  quads.reserve(xs.size() * ys.size());
  for (const Slice& y : ys) {
    for (const Slice& x : xs) {
      Quad q{x.p0, y.p0, x.p1, y.p1, x.t0, y.t0, x.t1, y.t1};
      if (flipX) {
        q.x0 = -q.x0;
        q.x1 = -q.x1;
      }
      if (flipY) {
        q.y0 = -q.y0;
        q.y1 = -q.y1;
      }
      quads.push_back(q);
    }
  }
}

void SpriteGeometry::Append(const std::vector<Quad>& quads, const Matrix4x4& toPixels, const Color32& colour,
                            const RasterState& state, DrawList& list) {
  auto vertex = [&](float x, float y, float u, float v) {
    const Vector3 p = toPixels.MultiplyPoint3x4(Vector3(x, y, 0));
    RasterVertex out;
    out.x = p.x;
    out.y = p.y;
    out.u = u;
    out.v = v;
    out.color = colour;
    return out;
  };
  for (const Quad& q : quads) {
    const RasterVertex a = vertex(q.x0, q.y0, q.u0, q.v0);
    const RasterVertex b = vertex(q.x1, q.y0, q.u1, q.v0);
    const RasterVertex c = vertex(q.x1, q.y1, q.u1, q.v1);
    const RasterVertex d = vertex(q.x0, q.y1, q.u0, q.v1);
    // Both triangles share the diagonal a to c and run the same way round.
    list.Add(a, b, c, state);
    list.Add(a, c, d, state);
  }
}

}  // namespace engine
