/*
 * Turns outlines, given directly, taken from the object's sprite or traced from pixels, into
 * triangles for the physics world. Each source ends in SetPaths, which stores the loops and marks
 * the triangles stale; BuildShapes cuts them again only when next asked for shapes.
 */
#include "engine/physics/polygon_collider_2d.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/engine.h"
#include "engine/physics/outline_tracer.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/polygon_triangulator.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::Describe(ComponentBuilder<PolygonCollider2D>& d) {
  d.Field("points", &PolygonCollider2D::points_).Field("paths", &PolygonCollider2D::paths_);
}

// Points or paths already present win over the sprite's outline.
void PolygonCollider2D::OnCreate() {
  if (!paths_.empty() || !points_.empty()) return;
  PhysicsWorld2D& w = world();
  if (!w.spriteOutline) return;
  if (auto outline = w.spriteOutline(object())) SetPaths(*outline);
}

void PolygonCollider2D::SetPoints(const std::vector<Vector2>& points) { SetPaths({points}); }

void PolygonCollider2D::SetPaths(const std::vector<std::vector<Vector2>>& paths) {
  paths_ = paths;
  points_ = paths.empty() ? std::vector<Vector2>{} : paths.front();
  piecesDirty_ = true;
  MarkShapeDirty();
}

void PolygonCollider2D::TraceFromPixels(const std::string& cacheKey, int width, int height, const std::uint8_t* rgba,
                                        float pixelsPerUnit, float pivotX, float pivotY, std::uint8_t alphaThreshold) {
  // The cached loops are already scaled and shifted, so a key must stand for one picture, scale,
  // pivot and threshold.
  const auto& outline = world().CachedOutline(cacheKey, [&] {
    auto loops = OutlineTracer::Trace(width, height, rgba, alphaThreshold);
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    // With width 200, pivotX 0.5 and 100 pixels per unit, px is 100 and a point at x 150 lands at
    // 0.5.
    const float px = pivotX * static_cast<float>(width), py = pivotY * static_cast<float>(height);
    for (auto& loop : loops)
      for (Vector2& p : loop) p = Vector2((p.x - px) / ppu, (p.y - py) / ppu);
    return loops;
  });
  SetPaths(outline);
}

void PolygonCollider2D::BuildShapes(std::vector<ColliderShape2D>& out) const {
  if (piecesDirty_) {
    piecesDirty_ = false;
    pieces_.clear();
    // points_ counts only while paths_ is empty, as one single loop.
    const std::vector<std::vector<Vector2>> paths = paths_.empty() ? std::vector<std::vector<Vector2>>{points_} : paths_;
    for (const auto& t : PolygonTriangulator::Triangulate(paths)) {
      ColliderShape2D s;
      s.points = {t[0], t[1], t[2]};
      pieces_.push_back(std::move(s));
    }
  }
  // Copies each piece, so the offset never accumulates in the cache and changing it needs no new
  // triangulation.
  for (ColliderShape2D s : pieces_) {
    for (Vector2& p : s.points) p += offset_;
    out.push_back(std::move(s));
  }
}

}  // namespace engine
