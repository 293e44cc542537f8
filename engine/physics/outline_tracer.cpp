/*
 * Turns an alpha picture into closed outlines. TraceAlpha lays a directed edge along each border
 * between an opaque and a clear pixel, chains the edges into loops through per-corner lookup
 * tables, and keeps only the points where the direction changes. Simplify then drops points that
 * lie within the tolerance of a straight line. Trace does the same for RGBA data by pointing at
 * its alpha bytes.
 */
#include "engine/physics/outline_tracer.h"

#include <cmath>

namespace engine {

namespace {

struct Edge {
  int x0, y0, x1, y1;
  bool used = false;
};

float DistanceToSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
  const Vector2 ab = b - a;
  const float len2 = ab.SqrMagnitude();
  // Both ends coincide, so the division below would be by zero; the plain distance is used.
  if (len2 <= 0) return (p - a).Magnitude();
  float t = ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2;
  // Clamping t to 0..1 measures to the nearer end point when the projection falls outside the
  // segment.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return (p - (a + ab * t)).Magnitude();
}

// Marks in `keep` the points needed between two kept ends: the one farthest from the straight
// line, if beyond the tolerance, splits the range and both parts are treated alike.
void SimplifyRange(const std::vector<Vector2>& pts, int first, int last, float tolerance, std::vector<bool>& keep) {
  if (last <= first + 1) return;
  float worst = -1;
  int index = -1;
  for (int i = first + 1; i < last; ++i) {
    const float d = DistanceToSegment(pts[i], pts[first], pts[last]);
    if (d > worst) {
      worst = d;
      index = i;
    }
  }
  if (worst > tolerance) {
    keep[index] = true;
    SimplifyRange(pts, first, index, tolerance, keep);
    SimplifyRange(pts, index, last, tolerance, keep);
  }
}

}  // namespace

std::vector<Vector2> OutlineTracer::Simplify(const std::vector<Vector2>& loop, float tolerance) {
  const int n = static_cast<int>(loop.size());
  // Fewer than four points or a tolerance of zero or less returns the loop unchanged.
  if (n < 4 || tolerance <= 0) return loop;
  // Split the loop at the point farthest from the first one and simplify both halves.
  int far = 0;
  float best = -1;
  for (int i = 1; i < n; ++i) {
    const float d = (loop[i] - loop[0]).SqrMagnitude();
    if (d > best) {
      best = d;
      far = i;
    }
  }
  std::vector<Vector2> pts(loop);
  // Repeating the first point at index n gives the second half an end, so it runs from `far` back
  // to the start.
  pts.push_back(loop[0]);
  std::vector<bool> keep(pts.size(), false);
  keep[0] = keep[far] = true;
  SimplifyRange(pts, 0, far, tolerance, keep);
  SimplifyRange(pts, far, n, tolerance, keep);
  std::vector<Vector2> out;
  for (int i = 0; i < n; ++i)
    if (keep[i]) out.push_back(loop[i]);
  return out;
}

std::vector<std::vector<Vector2>> OutlineTracer::TraceAlpha(int width, int height, const std::uint8_t* alpha,
                                                            int stride, std::uint8_t threshold, float tolerance) {
  std::vector<std::vector<Vector2>> out;
  if (width <= 0 || height <= 0 || !alpha) return out;
  auto solid = [&](int x, int y) {
    // Pixels outside the picture count as clear, so shapes touching its border are closed there.
    // `stride` is the distance in bytes between the alpha values of neighbouring pixels.
    return x >= 0 && y >= 0 && x < width && y < height &&
           alpha[(static_cast<std::size_t>(y) * width + x) * stride] > threshold;
  };

  // Directed boundary edges with the opaque side on their left.
  std::vector<Edge> edges;
  const int vw = width + 1;
  // One slot per grid corner, indexed y * vw + x: with width 4, vw is 5 and corner (2, 3) is slot
  // 17. At most two edges leave a corner, hence two tables.
  std::vector<int> firstOut(static_cast<std::size_t>(vw) * (height + 1), -1);
  std::vector<int> secondOut(firstOut.size(), -1);
  auto add = [&](int x0, int y0, int x1, int y1) {
    const int id = static_cast<int>(edges.size());
    edges.push_back({x0, y0, x1, y1});
    const std::size_t v = static_cast<std::size_t>(y0) * vw + x0;
    (firstOut[v] < 0 ? firstOut[v] : secondOut[v]) = id;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!solid(x, y)) continue;
      // The four edges of a pixel run counter-clockwise, and sides shared with another opaque
      // pixel are left out, so what remains chains head to tail.
      if (!solid(x, y - 1)) add(x, y, x + 1, y);
      if (!solid(x + 1, y)) add(x + 1, y, x + 1, y + 1);
      if (!solid(x, y + 1)) add(x + 1, y + 1, x, y + 1);
      if (!solid(x - 1, y)) add(x, y + 1, x, y);
    }
  }

  for (std::size_t start = 0; start < edges.size(); ++start) {
    if (edges[start].used) continue;
    std::vector<Vector2> corners;
    int current = static_cast<int>(start);
    while (current >= 0 && !edges[current].used) {
      Edge& e = edges[current];
      e.used = true;
      const int dx = e.x1 - e.x0, dy = e.y1 - e.y0;
      const std::size_t v = static_cast<std::size_t>(e.y1) * vw + e.x1;
      int next = -1;
      const int a = firstOut[v], b = secondOut[v];
      if (a >= 0 && b >= 0) {
        // Two ways on at a corner where pixels meet diagonally: turn left, keeping them apart.
        const int lx = -dy, ly = dx;
        const Edge& ea = edges[a];
        next = (ea.x1 - ea.x0 == lx && ea.y1 - ea.y0 == ly) ? a : b;
      } else {
        next = a >= 0 ? a : b;
      }
      // Reaching a used edge means the loop has closed.
      if (next >= 0 && edges[next].used) next = -1;
      // Keep only the corners where the direction changes.
      if (next >= 0) {
        const Edge& n = edges[next];
        if (n.x1 - n.x0 != dx || n.y1 - n.y0 != dy) corners.emplace_back(static_cast<float>(e.x1), static_cast<float>(e.y1));
      } else {
        // The last edge is compared with the first, so a start in the middle of a straight run
        // adds no corner.
        const Edge& s = edges[start];
        if (s.x1 - s.x0 != dx || s.y1 - s.y0 != dy) corners.emplace_back(static_cast<float>(e.x1), static_cast<float>(e.y1));
      }
      current = next;
    }
    std::vector<Vector2> loop = Simplify(corners, tolerance);
    // Loops simplified below three points are dropped: a lone pixel's corners lie about 0.71 from
    // its diagonal, so at tolerance 1 only two points remain.
    if (loop.size() >= 3) out.push_back(std::move(loop));
  }
  return out;
}

std::vector<std::vector<Vector2>> OutlineTracer::Trace(int width, int height, const std::uint8_t* rgba,
                                                       std::uint8_t threshold, float tolerance) {
  if (!rgba) return {};
  // Alpha is the fourth byte of each pixel, so reading starts at offset 3 and advances by 4.
  return TraceAlpha(width, height, rgba + 3, 4, threshold, tolerance);
}

}  // namespace engine
