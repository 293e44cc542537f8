/*
 * Splits closed paths along a line, measures them, tests points and segments against them and
 * turns them into a mesh. Split converts the outline to Clipper's whole numbers, intersects it
 * with a half-plane on each side of the line and converts both results back. Clipping, Area and
 * Contains share the even-odd rule, so a path's winding carries no meaning and holes need no flag.
 * Nothing is kept between calls.
 */
#include "engine/slicing/slice_geometry.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

#include "engine/physics/polygon_triangulator.h"
#include "engine/render/mesh.h"

namespace engine::slicing {

namespace {

// Clipper works on whole numbers: a millionth of a unit is far below a pixel of any sprite.
constexpr double kScale = 1048576.0;
// Pieces smaller than this (in square units) count as nothing: the line only grazed the outline.
constexpr float kMinPieceArea = 1e-6f;

ClipperLib::Path ToClipper(const std::vector<Vector2>& path) {
  ClipperLib::Path out;
  out.reserve(path.size());
  for (const Vector2& p : path)
    out.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                     static_cast<ClipperLib::cInt>(std::llround(p.y * kScale)));
  return out;
}

void FromClipper(const ClipperLib::Paths& paths, SlicePaths& out) {
  out.clear();
  out.reserve(paths.size());
  for (const auto& path : paths) {
    // Fewer than three points enclose nothing, and dropping them means no loop that Split returns
    // is empty.
    if (path.size() < 3) continue;
    std::vector<Vector2> loop;
    loop.reserve(path.size());
    for (const auto& p : path)
      loop.emplace_back(static_cast<float>(static_cast<double>(p.X) / kScale),
                        static_cast<float>(static_cast<double>(p.Y) / kScale));
    out.push_back(std::move(loop));
  }
}

// The half-plane left of the line through `base` along `dir` (unit length), as a square of side
// `reach` around the outline.
ClipperLib::Path HalfPlane(const Vector2& base, const Vector2& dir, float reach) {
  // With base (0, 0), dir (1, 0) and reach 10, n is (0, 1) and the corners are (-10, 0), (10, 0),
  // (10, 10), (-10, 10).
  const Vector2 n(-dir.y, dir.x);
  const Vector2 a = base - dir * reach;
  const Vector2 b = base + dir * reach;
  return ToClipper({a, b, b + n * reach, a + n * reach});
}

}  // namespace

bool SliceGeometry::Split(const SlicePaths& outline, const Vector2& a, const Vector2& b, SlicePaths& left,
                          SlicePaths& right) {
  left.clear();
  right.clear();
  Vector2 dir = b - a;
  const float length = dir.Magnitude();
  if (length <= 0 || outline.empty()) return false;
  dir = dir * (1.0f / length);

  Vector2 lo(outline[0][0]), hi(outline[0][0]);
  for (const auto& path : outline)
    for (const Vector2& p : path) lo = Vector2::Min(lo, p), hi = Vector2::Max(hi, p);
  const Vector2 centre = (lo + hi) * 0.5f;
  // The point of the line nearest the outline's centre, and a reach past every corner.
  const Vector2 base = a + dir * Vector2::Dot(centre - a, dir);
  // No corner is farther from base than half the box's diagonal plus the centre's distance to
  // base, so twice the sum leaves room to spare.
  const float reach = 2.0f * ((hi - lo).Magnitude() + (centre - base).Magnitude()) + 1.0f;

  ClipperLib::Paths subject;
  subject.reserve(outline.size());
  for (const auto& path : outline) subject.push_back(ToClipper(path));
  ClipperLib::Paths leftOut, rightOut;
  ClipperLib::Clipper clipper;
  clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  clipper.AddPath(HalfPlane(base, dir, reach), ClipperLib::ptClip, true);
  // Even-odd on the subject cuts out holes whichever way they wind; non-zero fills the half-plane
  // for either winding.
  clipper.Execute(ClipperLib::ctIntersection, leftOut, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
  // Clear drops the first half-plane too; left in, it would join the second and the result would
  // be the whole outline.
  clipper.Clear();
  clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  clipper.AddPath(HalfPlane(base, dir * -1.0f, reach), ClipperLib::ptClip, true);
  clipper.Execute(ClipperLib::ctIntersection, rightOut, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);

  FromClipper(leftOut, left);
  FromClipper(rightOut, right);
  if (Area(left) < kMinPieceArea || Area(right) < kMinPieceArea) {
    left.clear();
    right.clear();
    return false;
  }
  return true;
}

float SliceGeometry::Area(const SlicePaths& paths) {
  // Even-odd: a path inside an odd number of others is a hole.
  float area = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].empty()) continue;
    int depth = 0;
    for (std::size_t j = 0; j < paths.size(); ++j)
      if (j != i && PolygonTriangulator::Contains(paths[j], paths[i][0])) ++depth;
    const float a = std::fabs(PolygonTriangulator::SignedArea(paths[i]));
    // A 4×4 square with a 2×2 hole gives 16 - 4 = 12; a 1×1 island in that hole has depth 2 and
    // brings it to 13. Depth is judged by one point of each path, so paths must not cross each
    // other.
    area += depth % 2 == 0 ? a : -a;
  }
  return area;
}

bool SliceGeometry::Contains(const SlicePaths& paths, const Vector2& point) {
  bool inside = false;
  for (const auto& path : paths)
    if (PolygonTriangulator::Contains(path, point)) inside = !inside;
  return inside;
}

bool SliceGeometry::SegmentCrosses(const SlicePaths& paths, const Vector2& a, const Vector2& b) {
  // Positive when q lies left of the line from o to p, negative when right, zero when on it.
  const auto cross = [](const Vector2& o, const Vector2& p, const Vector2& q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  };
  for (const auto& path : paths)
    for (std::size_t i = 0; i < path.size(); ++i) {
      const Vector2& c = path[i];
      const Vector2& d = path[(i + 1) % path.size()];
      const float d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
      // Each segment's ends must lie on different sides of the other's line. Zero counts with the
      // negative side, so collinear overlaps are not crossings, and a segment wholly inside the
      // area gives false.
      if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return true;
    }
  return false;
}

void SliceGeometry::BuildMesh(const SlicePaths& paths, const UvMapping& uv, Mesh& mesh) {
  const auto triangles = PolygonTriangulator::Triangulate(paths);
  mesh.Clear();
  mesh.vertices.reserve(triangles.size() * 3);
  mesh.uv.reserve(triangles.size() * 3);
  mesh.triangles.reserve(triangles.size() * 3);
  for (const auto& triangle : triangles) {
    for (const Vector2& p : triangle) {
      // The index is read before the vertex is added. Corners are not shared between triangles, so
      // the second triangle is 3, 4, 5.
      mesh.triangles.push_back(static_cast<int>(mesh.vertices.size()));
      mesh.vertices.emplace_back(p.x, p.y, 0.0f);
      mesh.uv.push_back(uv.Map(p));
    }
  }
}

}  // namespace engine::slicing
