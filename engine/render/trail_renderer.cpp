/*
 * Records where an object has been and draws those points as a ribbon of triangles. Each late
 * frame drops expired points and then, while emitting, may add the current position. Points are
 * appended at the back, so their index follows their age, and Render derives width and colour from
 * that index. Render rebuilds all vertices and indices from the points left at that moment.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/render/color_bytes.h"
#include "engine/render/material.h"
#include "engine/render/render_view.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::Describe(ComponentBuilder<TrailRenderer>& d) {
  d.Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting);
}

const std::shared_ptr<Material>& TrailRenderer::sharedMaterial() const {
  // Static because the method returns a reference, which must outlive the call; trails without a
  // material of their own share this one.
  static const std::shared_ptr<Material> standard = std::make_shared<Material>("Sprites/Default");
  return material_ ? material_ : standard;
}

void TrailRenderer::AddPosition(const Vector3& position) { points_.push_back({position, GetTime().unscaledTimeExact}); }

void TrailRenderer::DropExpired() {
  const double now = GetTime().unscaledTimeExact;
  // Ages use the same unscaled clock that AddPosition stamps. With time at 0, every point goes at
  // the next call.
  std::erase_if(points_, [&](const Point& p) { return now - p.madeAt >= static_cast<double>(time); });
}

void TrailRenderer::OnLateFrame() {
  // Expiry comes before the emitting test so that a trail switched off still fades away.
  DropExpired();
  if (!emitting) return;
  const Vector3 here = object().transform().position();
  // The empty test must come first, as back() needs a point. It also gives a resting object a new
  // point once its last one expires.
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance) AddPosition(here);
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return Bounds(object().transform().position(), Vector3(0, 0, 0));
  Bounds out(points_[0].position, Vector3(0, 0, 0));
  for (const Point& p : points_) out.Encapsulate(p.position);
  const float grow = std::max(startWidth, endWidth);
  out.Expand(grow);
  return out;
}

void TrailRenderer::Render(RenderView& view) {
  // One point makes no quad, and n - 1 below would be a zero divisor.
  if (!view.list || points_.size() < 2) return;
  const Material& mat = *sharedMaterial();
  const std::size_t n = points_.size();
  std::vector<RasterVertex> vertices(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    // t runs from 0 at the oldest point to 1 at the newest.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // With the default widths and three points, the widths are 0, 0.05 and 0.1 from oldest to
    // newest.
    const float width = endWidth + (startWidth - endWidth) * t;
    const Color color = Color::Lerp(endColor, startColor, t);
    const Vector3& p = points_[i].position;
    // The direction runs from the previous point to the next, so the strip bends evenly at a
    // corner; an end point stands in for its own absent neighbour.
    const Vector3& from = points_[i == 0 ? 0 : i - 1].position;
    const Vector3& to = points_[i + 1 < n ? i + 1 : i].position;
    Vector2 along(to.x - from.x, to.y - from.y);
    // Neighbours at the same x and y give no direction to normalise, so the x axis is used.
    along = along.SqrMagnitude() > 0 ? along.Normalized() : Vector2(1, 0);
    const Vector2 side = Vector2::Perpendicular(along) * (width * 0.5f);
    const Color32 c = ToColor32(color);
    for (int s = 0; s < 2; ++s) {
      const float sign = s == 0 ? 1.0f : -1.0f;
      const Vector3 world(p.x + side.x * sign, p.y + side.y * sign, p.z);
      const Vector3 px = view.worldToPixels.MultiplyPoint3x4(world);
      RasterVertex& v = vertices[i * 2 + s];
      v.x = px.x;
      v.y = px.y;
      v.u = t;
      v.v = static_cast<float>(s);
      v.color = c;
    }
  }
  indices_.clear();
  for (std::uint32_t i = 0; i + 1 < n; ++i) {
    // a and b are the two sides at point i, c and d those at point i + 1. Three points give 6
    // vertices and 12 indices.
    const std::uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
    indices_.insert(indices_.end(), {a, b, c, b, d, c});
  }
  view.list->AddTriangles(vertices, indices_, mat, mat.mainTexture().get());
}

}  // namespace engine
