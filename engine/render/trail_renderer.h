#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

class Material;

// Leaves a fading strip behind its moving object: while `emitting`, the object's world position is
// recorded after every frame's updates (once it has moved `minVertexDistance` from the last point),
// and each point lives `time` real seconds. Drawn as a strip of quads whose width runs from
// `startWidth` at the newest point to `endWidth` at the oldest, coloured from `startColor` to
// `endColor` the same way, with the material's texture (none: the colours alone).
class TrailRenderer : public Renderer {
  ENGINE_BUILTIN_CLASS(TrailRenderer, Renderer)

 public:
  float time = 0.3f;
  float startWidth = 0.1f;
  float endWidth = 0.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  float minVertexDistance = 0.02f;
  bool emitting = true;

  static void Describe(ComponentBuilder<TrailRenderer>& d);

  const std::shared_ptr<Material>& sharedMaterial() const;
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // The recorded points, oldest first (world space).
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const { return points_.at(index).position; }
  void AddPosition(const Vector3& position);
  void Clear() { points_.clear(); }

  Bounds bounds() const override;
  void Render(RenderView& view) override;

 protected:
  void OnLateFrame() override;

 private:
  struct Point {
    Vector3 position;
    double madeAt = 0;
  };
  void DropExpired();

  std::vector<Point> points_;
  std::shared_ptr<Material> material_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
