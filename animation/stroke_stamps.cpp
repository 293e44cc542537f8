/*
 * Turns tool movement into stamp positions, angles and scales. ToolPoint gives the world point,
 * Advance decides whether it stamps and where its bridge begins, and PlaceCircle and PlaceBridge
 * then move the stamp objects there. The stroke's memory, lastToolPos and wasDrawing, belongs to
 * the caller, which has to clear wasDrawing for a new stroke to start without a bridge.
 */
#include "animation/stroke_stamps.h"

#include <cmath>
#include <memory>

#include "animation/draw_layer_shaders.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace Kestrova {

engine::Vector2 StrokeStamps::ToolPoint(const engine::Transform& tool, const engine::Vector2& offset) {
  const engine::Vector3 p = tool.TransformPoint(engine::Vector3(offset.x, offset.y, 0));
  return {p.x, p.y};
}

bool StrokeStamps::Advance(const engine::Vector2& point, engine::Vector2& lastToolPos, bool& wasDrawing,
                           engine::Vector2& from, bool& bridged) {
  // A refused point leaves lastToolPos alone, so slow movement adds up: two moves of 0.006 in one
  // direction stamp on the second, at 0.012.
  if (engine::Vector2::Distance(point, lastToolPos) <= kMinimumMove) return false;
  if (!wasDrawing) lastToolPos = point;
  from = lastToolPos;
  // Read before wasDrawing is switched on below; after that, a stroke's first point would also
  // report a bridge.
  bridged = wasDrawing;
  wasDrawing = true;
  lastToolPos = point;
  return true;
}

void StrokeStamps::PlaceCircle(engine::Object& circle, const engine::Vector2& point, float size, float textureSize,
                               float divisor) {
  engine::Transform& t = circle.transform();
  t.SetPosition(engine::Vector3(point.x, point.y, 0));
  t.SetRotation(engine::Quaternion::Identity());
  const float s = size / textureSize / divisor;
  t.SetLocalScale(engine::Vector3(s, s, s));
}

void StrokeStamps::PlaceBridge(engine::Object& rect, const engine::Vector2& from, const engine::Vector2& to, float size,
                               float textureSize, float divisor) {
  engine::Transform& t = rect.transform();
  const engine::Vector2 middle = (from + to) * 0.5f;
  t.SetPosition(engine::Vector3(middle.x, middle.y, 0));
  const engine::Vector2 d = to - from;
  t.SetRotation(engine::Quaternion::Euler(0, 0, engine::Mathf::Atan2(d.y, d.x) * engine::Mathf::Rad2Deg));
  // World distance becomes picture widths: 2 units with a 128 pixel texture give 200 / 128 =
  // 1.5625, and 1.5625 × 1.28 units is 2 again. Equal points give length 0.
  const float length = engine::Vector2::Distance(from, to) * 100.0f / textureSize;
  t.SetLocalScale(engine::Vector3(length / divisor, size / textureSize / divisor, 1.0f / divisor));
}

void StrokeStamps::UseStampShader(engine::Object& stamp, bool erases) {
  // The stamp shaders have to be registered before SetShader asks for them by name.
  DrawLayerShaders::EnsureRegistered();
  const char* shader = erases ? DrawLayerShaders::kEraseStamp : DrawLayerShaders::kDrawStamp;
  if (auto* mesh = stamp.GetComponent<engine::MeshRenderer>()) mesh->material().SetShader(shader);
  if (auto* sprite = stamp.GetComponent<engine::SpriteRenderer>()) {
    // The sprite gets its own copy of the material; changing the shared one would change the
    // shader for whatever else draws with it.
    auto material = std::make_shared<engine::Material>(*sprite->sharedMaterial());
    material->SetShader(shader);
    sprite->SetMaterial(std::move(material));
  }
}

}  // namespace Kestrova
