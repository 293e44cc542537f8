#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

// An area bounded by closed paths in its object's local space. Paths inside an odd number of other
// paths are holes. Given points, or traced from the opaque pixels of a picture (cached per picture
// key). Added to an object whose outline the physics world knows (PhysicsWorld2D::spriteOutline),
// a collider without points takes that outline when it is created.
class PolygonCollider2D : public Collider2D {
  ENGINE_BUILTIN_CLASS(PolygonCollider2D, Collider2D)

 public:
  static void Describe(ComponentBuilder<PolygonCollider2D>& d);

  // One closed path (replaces every path).
  void SetPoints(const std::vector<Vector2>& points);
  void SetPaths(const std::vector<std::vector<Vector2>>& paths);
  const std::vector<std::vector<Vector2>>& paths() const { return paths_; }
  int pathCount() const { return static_cast<int>(paths_.size()); }

  // Traces the outline of the pixels whose alpha is above `alphaThreshold` from an RGBA picture
  // (rows bottom-up, 4 bytes a pixel), with `pixelsPerUnit` pixels a world unit and the pivot at
  // (pivotX, pivotY) in 0..1 of the picture. The outline of one `cacheKey` is traced once per world.
  void TraceFromPixels(const std::string& cacheKey, int width, int height, const std::uint8_t* rgba,
                       float pixelsPerUnit = 100.0f, float pivotX = 0.5f, float pivotY = 0.5f,
                       std::uint8_t alphaThreshold = 0);

  void BuildShapes(std::vector<ColliderShape2D>& out) const override;

 protected:
  void OnCreate() override;

 private:
  std::vector<Vector2> points_;  // the data form: the first path
  std::vector<std::vector<Vector2>> paths_;
  mutable std::vector<ColliderShape2D> pieces_;
  mutable bool piecesDirty_ = true;
};

}  // namespace engine
