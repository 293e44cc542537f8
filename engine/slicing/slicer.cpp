/*
 * Cuts an object in two and replaces it with the pieces. Cut first makes sure the picture and
 * outline are known, splits the outline in local space, builds both pieces from the still intact
 * original, then hides or removes that original and finally tells the layer. Each piece carries
 * its own outline, the picture, the texture mapping and the layer reference in a new slicer, so it
 * can be cut again by the same path without tracing pixels.
 */
#include "engine/slicing/slicer.h"

#include <cstdint>

#include "engine/component_copy.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/outline_tracer.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/slicing/sliceable_layer.h"

namespace engine::slicing {

ENGINE_REGISTER_COMPONENT(Slicer);

void Slicer::Describe(ComponentBuilder<Slicer>& d) {
  d.Field("sliceableLayer", &Slicer::sliceableLayer)
      .Field("rigidbody", &Slicer::rigidbody)
      .Field("outline", &Slicer::outline);
}

void Slicer::DescribeOwnMembers(OwnMemberBuilder<Slicer>& m) {
  m.Public("sliceableLayer", &Slicer::sliceableLayer)
      .Public("rigidbody", &Slicer::rigidbody)
      .Public("materialSettings", &Slicer::materialSettings)
      .Public("virtualSpriteRenderer", &Slicer::virtualSpriteRenderer)
      .Public("outline", &Slicer::outline)
      .Public("uvMapping", &Slicer::uvMapping)
      .NonPublic("cut_", &Slicer::cut_);
}

void Slicer::OnCreate() {
  // A layer that is already set wins; otherwise the first live component that implements the
  // interface is taken.
  if (sliceableLayer) return;
  for (const auto& c : object().components())
    if (!c->IsRemoved() && dynamic_cast<SliceableLayer*>(c.get())) {
      sliceableLayer = c->handle();
      break;
    }
}

// The cast gives null both for an empty handle and for a component that does not implement
// SliceableLayer.
SliceableLayer* Slicer::layer() const { return dynamic_cast<SliceableLayer*>(sliceableLayer.get()); }

Rigidbody2D* Slicer::GetRigidbody() const {
  if (Rigidbody2D* body = rigidbody.get()) return body;
  return object().GetComponent<Rigidbody2D>();
}

bool Slicer::PrepareOutline() {
  auto* renderer = object().GetComponent<SpriteRenderer>();
  // The picture is taken once: later changes to the sprite renderer are not followed, and a
  // material set beforehand is kept.
  if (!virtualSpriteRenderer.sprite && renderer && renderer->sprite) {
    virtualSpriteRenderer.sprite = renderer->sprite;
    virtualSpriteRenderer.texture = renderer->sprite->texture();
    if (!virtualSpriteRenderer.material) virtualSpriteRenderer.material = renderer->sharedMaterial();
    virtualSpriteRenderer.color = renderer->color;
    virtualSpriteRenderer.sortingLayerName = renderer->sortingLayerName;
    virtualSpriteRenderer.sortingOrder = renderer->sortingOrder;
  }
  const auto& sprite = virtualSpriteRenderer.sprite;
  if (outline.empty() && sprite && sprite->texture()) {
    // The opaque pixels of the sprite's rectangle, in its own units around the pivot.
    const ColorBuffer& texels = sprite->texture()->texels();
    const Rect& r = sprite->rect();
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    // Starts fully transparent, so the part of the rectangle that falls outside the texture stays
    // empty for the tracer.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (!texels.Contains(x0 + x, y0 + y)) continue;
        const Color32 c = texels.At(x0 + x, y0 + y);
        std::uint8_t* p =
            &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    const float ppu = sprite->pixelsPerUnit();
    const Vector2 pivotPx(sprite->pivot().x * r.width, sprite->pivot().y * r.height);
    for (auto& loop : OutlineTracer::Trace(w, h, rgba.data())) {
      // From pixels to units around the pivot: for a 200×100 rectangle, pivot (0.5, 0.5) and 100
      // pixels per unit, corner (200, 100) becomes (1, 0.5).
      for (Vector2& p : loop) p = Vector2((p.x - pivotPx.x) / ppu, (p.y - pivotPx.y) / ppu);
      outline.push_back(std::move(loop));
    }
    const float tw = static_cast<float>(texels.width), th = static_cast<float>(texels.height);
    // The inverse of the step above, as a fraction of the texture. With that rectangle at (0, 0)
    // of a 400×200 texture, the offset is (0.25, 0.25) and the scale (0.25, 0.5), so point (1,
    // 0.5) maps to (0.5, 0.5), which is pixel (200, 100).
    uvMapping.offset = Vector2((r.x + pivotPx.x) / tw, (r.y + pivotPx.y) / th);
    uvMapping.scale = Vector2(ppu / tw, ppu / th);
  }
  return !outline.empty();
}

bool Slicer::ContainsWorldPoint(const Vector2& world) {
  if (!PrepareOutline()) return false;
  const Vector3 local = object().transform().InverseTransformPoint(Vector3(world.x, world.y, 0));
  return SliceGeometry::Contains(outline, Vector2(local.x, local.y));
}

std::vector<Handle<Object>> Slicer::Cut(const Vector2& worldA, const Vector2& worldB, float pushForce) {
  if (!cuttable() || !PrepareOutline()) return {};
  const Transform& t = object().transform();
  const Vector3 a = t.InverseTransformPoint(Vector3(worldA.x, worldA.y, 0));
  const Vector3 b = t.InverseTransformPoint(Vector3(worldB.x, worldB.y, 0));
  SlicePaths left, right;
  // Nothing has been created or hidden yet, so a line that misses leaves the object whole and
  // still cuttable.
  if (!SliceGeometry::Split(outline, Vector2(a.x, a.y), Vector2(b.x, b.y), left, right)) return {};

  // Normalizing makes the push depend on pushForce alone, not on the length of the swipe; the two
  // pieces get equal and opposite forces.
  Vector2 away = Vector2::Perpendicular(worldB - worldA).Normalized() * pushForce;
  std::vector<Handle<Object>> pieces{MakePiece(left, 0, away), MakePiece(right, 1, away * -1.0f)};
  // The layer is read before the slicer goes: a later cut of a piece tells the same layer.
  SliceableLayer* told = layer();
  // Must follow MakePiece, which reads this object's transform, body, collider and components.
  HideAfterCut();
  if (told) told->InvokeOnSliced(pieces);
  return pieces;
}

Handle<Object> Slicer::MakePiece(const SlicePaths& paths, int index, const Vector2& push) {
  Object& original = object();
  Handle<Object> piece = Object::Create(original.name() + " piece " + std::to_string(index), original.parent());
  piece->SetLayer(original.layer());
  piece->SetTag(original.tag());
  Transform& pt = piece->transform();
  // Same parent and same local transform, so paths in the original's own space fit the piece
  // unchanged.
  pt.SetLocalPosition(original.transform().localPosition());
  pt.SetLocalRotation(original.transform().localRotation());
  pt.SetLocalScale(original.transform().localScale());

  auto* renderer = piece->AddComponent<MeshRenderer>();
  renderer->mesh = std::make_shared<Mesh>();
  SliceGeometry::BuildMesh(paths, uvMapping, *renderer->mesh);
  const std::shared_ptr<Material>& base =
      materialSettings.material ? materialSettings.material : virtualSpriteRenderer.material;
  // A copy, because setting the texture on the shared material would change everything else drawn
  // with it.
  auto material = base ? std::make_shared<Material>(*base) : std::make_shared<Material>();
  material->SetMainTexture(virtualSpriteRenderer.texture);
  renderer->SetMaterial(std::move(material));
  renderer->color = virtualSpriteRenderer.color;
  renderer->sortingLayerName = virtualSpriteRenderer.sortingLayerName;
  renderer->sortingOrder = virtualSpriteRenderer.sortingOrder;

  Rigidbody2D* sourceBody = GetRigidbody();
  Rigidbody2D* body = nullptr;
  if (sourceBody) {
    body = static_cast<Rigidbody2D*>(AddDataCopy(*sourceBody, *piece));
    if (body) {
      // The motion is handed over explicitly, so the pieces carry on moving as the original did.
      body->SetVelocity(sourceBody->velocity());
      body->SetAngularVelocity(sourceBody->angularVelocity());
    }
  }
  // Covers both an original without a body and a copy that failed; body is not null from here on,
  // as the slicer and the push below need.
  if (!body) body = piece->AddComponent<Rigidbody2D>();

  auto* collider = piece->AddComponent<PolygonCollider2D>();
  collider->SetPaths(paths);
  if (auto* own = original.GetComponent<Collider2D>()) collider->SetTrigger(own->isTrigger());

  // The sliced object's other components, each a copy of its data.
  for (const auto& c : std::vector<std::shared_ptr<Component>>(original.components())) {
    Component* source = c.get();
    // Renderer, collider, body and slicer are skipped because the piece gets its own. The layer is
    // skipped so that cuts of pieces still reach the one original layer. The loop runs over a copy
    // of the component list, so changes to the list cannot upset it.
    if (source->IsRemoved() || dynamic_cast<Renderer*>(source) || dynamic_cast<Collider2D*>(source) ||
        dynamic_cast<Rigidbody2D*>(source) || dynamic_cast<Slicer*>(source) || dynamic_cast<SliceableLayer*>(source))
      continue;
    AddDataCopy(*source, *piece);
  }

  auto* slicer = piece->AddComponent<Slicer>();
  slicer->sliceableLayer = sliceableLayer;
  slicer->rigidbody = body->HandleAs<Rigidbody2D>();
  slicer->materialSettings = materialSettings;
  slicer->virtualSpriteRenderer = virtualSpriteRenderer;
  // With the outline filled in, PrepareOutline skips tracing, which would otherwise give the piece
  // the full sprite's shape again.
  slicer->outline = paths;
  slicer->uvMapping = uvMapping;
  if (push.SqrMagnitude() > 0) body->AddForce(push);
  return piece;
}

void Slicer::HideAfterCut() {
  // Set before any removal, so cuttable() is false at once and a second Cut returns no pieces.
  cut_ = true;
  Object& self = object();
  // False for a piece, whose layer sits on the object first cut, and also when there is no layer;
  // the whole object then goes.
  const bool holdsLayer = sliceableLayer && &sliceableLayer->object() == &self;
  if (!holdsLayer) {
    Remove(&self);
    return;
  }
  for (auto* r : self.GetComponents<Renderer>()) r->SetEnabled(false);
  for (auto* c : self.GetComponents<Collider2D>()) c->SetEnabled(false);
  // Only the slicer is removed here; the object and its layer remain to be told of later cuts.
  Remove(this);
}

}  // namespace engine::slicing
