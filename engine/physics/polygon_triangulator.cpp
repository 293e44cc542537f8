/*
 * Splits areas with holes into triangles by ear clipping. Triangulate cleans the paths, counts how
 * many others enclose each, and takes even depths as outlines and odd ones as holes. Bridge cuts
 * each hole into its outline, leaving one closed path for EarClip to consume corner by corner. The
 * winding set before bridging is what the later sign tests rely on.
 */
#include "engine/physics/polygon_triangulator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Path = std::vector<Vector2>;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it gives 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool Same(const Vector2& a, const Vector2& b) { return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f; }

// Whether segments pq and rs cross at a point inside both (touching at an end does not count).
bool ProperlyCross(const Vector2& p, const Vector2& q, const Vector2& r, const Vector2& s) {
  // Segments sharing an endpoint pass first, so a cut may end on a corner without being blocked by
  // the two edges meeting there.
  if (Same(p, r) || Same(p, s) || Same(q, r) || Same(q, s)) return false;
  const float d1 = Cross(p, q, r), d2 = Cross(p, q, s), d3 = Cross(r, s, p), d4 = Cross(r, s, q);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool CrossesAny(const Vector2& a, const Vector2& b, const Path& path) {
  const std::size_t n = path.size();
  for (std::size_t i = 0; i < n; ++i)
    if (ProperlyCross(a, b, path[i], path[(i + 1) % n])) return true;
  return false;
}

// Drops consecutive repeats and a closing point equal to the first: A, A, B, C, A becomes A, B, C.
Path Clean(const Path& in) {
  Path out;
  for (const Vector2& p : in)
    if (out.empty() || !Same(out.back(), p)) out.push_back(p);
  while (out.size() > 1 && Same(out.front(), out.back())) out.pop_back();
  return out;
}

// Joins a hole into the polygon through a cut from its rightmost point to a visible polygon point.
void Bridge(Path& poly, const Path& hole, const std::vector<Path>& others) {
  std::size_t m = 0;
  for (std::size_t i = 1; i < hole.size(); ++i)
    if (hole[i].x > hole[m].x) m = i;
  const Vector2 M = hole[m];
  std::vector<std::size_t> order(poly.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return (poly[a] - M).SqrMagnitude() < (poly[b] - M).SqrMagnitude();
  });
  // When no point passes the tests below, the nearest one is still used.
  std::size_t chosen = order.empty() ? 0 : order.front();
  for (std::size_t i : order) {
    const Vector2 P = poly[i];
    if (CrossesAny(M, P, poly) || CrossesAny(M, P, hole)) continue;
    bool blocked = false;
    for (const Path& o : others) blocked = blocked || CrossesAny(M, P, o);
    if (blocked) continue;
    const Vector2 mid = (M + P) * 0.5f;
    // A cut can run outside the polygon or through the hole without properly crossing an edge, so
    // its midpoint is checked too.
    if (!PolygonTriangulator::Contains(poly, mid) || PolygonTriangulator::Contains(hole, mid)) continue;
    chosen = i;
    break;
  }
  Path merged(poly.begin(), poly.begin() + static_cast<long>(chosen) + 1);
  // k runs up to hole.size() inclusive, so the hole's starting point appears twice and the cut is
  // walked both ways: 4 outline and 4 hole points give 4 + 5 + 1 = 10.
  for (std::size_t k = 0; k <= hole.size(); ++k) merged.push_back(hole[(m + k) % hole.size()]);
  merged.push_back(poly[chosen]);
  merged.insert(merged.end(), poly.begin() + static_cast<long>(chosen) + 1, poly.end());
  poly.swap(merged);
}

// Expects a counter-clockwise triangle. The slightly negative limit makes points on an edge count
// as inside.
bool InTriangleOrOn(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
  const float e = -1e-7f;
  return Cross(a, b, p) >= e && Cross(b, c, p) >= e && Cross(c, a, p) >= e;
}

void EarClip(Path poly, std::vector<PolygonTriangulator::Triangle>& out) {
  std::vector<std::size_t> idx(poly.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  auto area = [&](std::size_t i) {
    const std::size_t n = idx.size();
    return Cross(poly[idx[(i + n - 1) % n]], poly[idx[i]], poly[idx[(i + 1) % n]]);
  };
  while (idx.size() > 3) {
    const std::size_t n = idx.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      const Vector2& a = poly[idx[(i + n - 1) % n]];
      const Vector2& b = poly[idx[i]];
      const Vector2& c = poly[idx[(i + 1) % n]];
      if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j) {
        const Vector2& p = poly[idx[j]];
        // Bridging leaves equal points at both ends of a cut; counting them would block ears that
        // touch the cut.
        if (Same(p, a) || Same(p, b) || Same(p, c)) continue;
        if (InTriangleOrOn(p, a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (clipped) continue;
    // No ear: drop a flat corner, or give up on what is left.
    bool dropped = false;
    // Removing a flat corner changes practically no area and may free an ear. Each pass removes
    // one index or returns, so the loop ends.
    for (std::size_t i = 0; i < n && !dropped; ++i) {
      if (std::fabs(area(i)) <= 1e-9f) {
        idx.erase(idx.begin() + static_cast<long>(i));
        dropped = true;
      }
    }
    if (!dropped) return;
  }
  if (idx.size() == 3 && Cross(poly[idx[0]], poly[idx[1]], poly[idx[2]]) > 1e-9f)
    out.push_back({poly[idx[0]], poly[idx[1]], poly[idx[2]]});
}

}  // namespace

// Shoelace sum, positive for counter-clockwise paths.
float PolygonTriangulator::SignedArea(const std::vector<Vector2>& path) {
  double sum = 0;
  const std::size_t n = path.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2& a = path[i];
    const Vector2& b = path[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(sum * 0.5);
}

bool PolygonTriangulator::Contains(const std::vector<Vector2>& path, const Vector2& p) {
  bool inside = false;
  const std::size_t n = path.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector2& a = path[i];
    const Vector2& b = path[j];
    // The y comparisons differ only for edges spanning p's height, which also rules out dividing
    // by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

std::vector<PolygonTriangulator::Triangle> PolygonTriangulator::Triangulate(const std::vector<std::vector<Vector2>>& in) {
  std::vector<Path> paths;
  for (const Path& p : in) {
    Path c = Clean(p);
    if (c.size() >= 3 && std::fabs(SignedArea(c)) > 1e-9f) paths.push_back(std::move(c));
  }
  const std::size_t n = paths.size();
  std::vector<int> depth(n, 0);
  // One point places a whole path because paths do not cross. Nested squares of sizes 10, 6 and 2
  // get depths 0, 1 and 2: an outline, its hole, and a separate outline inside that hole.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (i != j && Contains(paths[j], paths[i][0])) ++depth[i];

  std::vector<Triangle> out;
  for (std::size_t o = 0; o < n; ++o) {
    if (depth[o] % 2 != 0) continue;
    Path poly = paths[o];
    // Outlines run counter-clockwise and holes clockwise, so the area stays on the left all along
    // the merged path.
    if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    std::vector<Path> holes;
    for (std::size_t h = 0; h < n; ++h) {
      if (depth[h] != depth[o] + 1 || !Contains(paths[o], paths[h][0])) continue;
      Path hole = paths[h];
      if (SignedArea(hole) > 0) std::reverse(hole.begin(), hole.end());
      holes.push_back(std::move(hole));
    }
    auto maxX = [](const Path& p) {
      float m = p[0].x;
      for (const Vector2& v : p) m = std::max(m, v.x);
      return m;
    };
    // The hole reaching furthest right goes first; later ones can then cut to its points, which
    // are part of poly by then.
    std::sort(holes.begin(), holes.end(), [&](const Path& a, const Path& b) { return maxX(a) > maxX(b); });
    for (std::size_t h = 0; h < holes.size(); ++h) {
      std::vector<Path> rest(holes.begin() + static_cast<long>(h) + 1, holes.end());
      Bridge(poly, holes[h], rest);
    }
    EarClip(std::move(poly), out);
  }
  return out;
}

}  // namespace engine
