/*
 * Gives a hair strand its reactions to tools and cuts. At its first frame it records its first
 * picture, joins the scene's strand list and listens for its own cuts. Overlaps with a tool's
 * collider run that tool's actions, which call back into the strand to turn it, reshape it or
 * reset it. A cut picks the piece farthest from the root and hands it to physics, with a timed
 * removal.
 */
#include "templates/play/template52_layer.h"

#include <limits>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/math/quaternion.h"
#include "engine/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/random_source.h"
#include "engine/render/texture.h"
#include "framework/rotation_extensions.h"
#include "templates/play/template52.h"
#include "templates/play/template52_hair_shaper.h"
#include "templates/play/template52_play_obj.h"
#include "templates/play/template52_tool.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template52Layer);

void Template52Layer::Describe(engine::ComponentBuilder<Template52Layer>& d) {
  d.Field("template52", &Template52Layer::template52)
      .Field("pivot", &Template52Layer::pivot)
      .Field("isShaped", &Template52Layer::isShaped)
      .Field("sliced_off_hair_drag", &Template52Layer::sliced_off_hair_drag)
      .Field("sliced_off_hair_mass", &Template52Layer::sliced_off_hair_mass)
      .Field("seconds_to_destroy_sliced_hair_min", &Template52Layer::seconds_to_destroy_sliced_hair_min)
      .Field("seconds_to_destroy_sliced_hair_max", &Template52Layer::seconds_to_destroy_sliced_hair_max)
      .Field("trimmed_hair_drag", &Template52Layer::trimmed_hair_drag)
      .Method("RemoveTouchedStrands", &Template52Layer::RemoveTouchedStrands);
}

// Looks the parts up afresh and empties the handle of any part not found. AssignMaterial repeats
// this at each call, so it works on the renderer the object has now, not the one it had at its
// first frame.
void Template52Layer::FindParts() {
  auto* cutter = GetComponent<engine::slicing::Slicer>();
  slicer = cutter ? cutter->HandleAs<engine::slicing::Slicer>() : engine::Handle<engine::slicing::Slicer>();
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  spriteRenderer = sprite ? sprite->HandleAs<engine::SpriteRenderer>() : engine::Handle<engine::SpriteRenderer>();
  auto* mesh = GetComponent<engine::MeshRenderer>();
  meshRenderer = mesh ? mesh->HandleAs<engine::MeshRenderer>() : engine::Handle<engine::MeshRenderer>();
}

void Template52Layer::OnFirstFrame() {
  FindParts();
  // Without a sprite renderer, `initialSprite` and `initialMaterial` stay as they were.
  // AssignMaterial accepts a null material, so the call at the end works either way.
  if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
    initialSprite = sprite->sprite;
    initialMaterial = std::make_shared<engine::Material>(Template52HairShaper::SPRITES_DEFAULT_PATH);
    if (initialSprite) initialMaterial->SetMainTexture(initialSprite->texture());
  }
  // The id is kept so that OnRemoved can take this callback, which captures `this`, off the list
  // again.
  slicedId_ = OnSliced += [this](const Pieces* pieces) { SliceOffLowerPart(pieces); };
  if (Template52* scene = template52.get()) scene->hair.push_back(HandleAs<Template52Layer>());
  // Has an effect on mesh strands only; a strand drawn by a sprite renderer alone keeps its
  // sprite.
  AssignMaterial(isShaped ? Template52HairShaper::overrideMaterial : initialMaterial);
}

void Template52Layer::OnRemoved() { OnSliced.Remove(slicedId_); }

engine::Vector3 Template52Layer::worldPivot() const {
  return transform().TransformPoint(engine::Vector3(pivot.x, pivot.y, 0));
}

void Template52Layer::OnOverlapStay(engine::Collider2D& collision) {
  const engine::Input& input = engine::Engine::Current().input();
  if (!input.GetMouseButton(0) && input.touchCount() == 0) return;
  Template52* scene = template52.get();
  // Colliders that belong to no listed tool give null and are ignored. The actions run whether or
  // not the tool is being dragged; those that need a drag check `active` themselves.
  Template52Tool* tool = scene ? scene->FindTool(collision.transform()) : nullptr;
  if (tool && !tool->ToolMethods.empty()) tool->ToolMethods.Raise(*this);
}

void Template52Layer::RotateAroundPivot(const engine::Vector2& direction) {
  engine::Transform& t = transform();
  const engine::Vector3 root(pivot.x, pivot.y, 0);
  // Moves the position onto the root, turns there, then steps back by the same offset in the new
  // rotation, so the root stays put whatever angle the easing reaches. With position (0, 0), pivot
  // (0, 2) and a quarter turn counterclockwise, the position goes to (0, 2) and ends at (2, 2),
  // from where the turned offset (-2, 0) leads back to (0, 2).
  t.SetPosition(t.position() + t.rotation() * root);
  RotationExtensions::LookAt2D(t, engine::Vector3(direction.x, direction.y, 0), true);
  t.SetPosition(t.position() - t.rotation() * root);
}

void Template52Layer::ResetTexture() {
  if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
    sprite->sprite = initialSprite;
    // Cleared here too, so that later pieces of the strand do not take the shaper's picture.
    isShaped = false;
  }
  if (meshRenderer) {
    isShaped = false;
    AssignMaterial(initialMaterial);
  }
}

void Template52Layer::AssignMaterial(const std::shared_ptr<engine::Material>& material) {
  FindParts();
  engine::MeshRenderer* mesh = meshRenderer.get();
  if (!mesh) return;
  // Each user gets a copy of its own, so changing one strand's material leaves the shaper's shared
  // material and the other strands alone. A null material becomes a default one.
  const auto copy = [&material] {
    return material ? std::make_shared<engine::Material>(*material) : std::make_shared<engine::Material>();
  };
  mesh->SetMaterial(copy());
  // The slicer holds the material for pieces of later cuts; setting the renderer alone would let
  // those pieces show the old picture.
  if (engine::slicing::Slicer* cutter = slicer.get()) {
    cutter->materialSettings = engine::slicing::SliceMaterialSettings{copy()};
    cutter->virtualSpriteRenderer.material = copy();
  }
}

// Compares squared distances from the root to the centre of each piece's outline box. With the
// strand unrotated at the origin, scale 1 and pivot (0, 0), an outline from (-1, -4) to (1, -2)
// has its centre at (0, -3) and distance 9; it beats a piece centred at (0, -1) with distance 1,
// and falls.
void Template52Layer::SliceOffLowerPart(const Pieces* pieces) {
  if (!pieces) return;
  const engine::Vector3 root = worldPivot();
  engine::Object* farthest = nullptr;
  float best = -std::numeric_limits<float>::max();
  for (const auto& handle : *pieces) {
    engine::Object* piece = handle.get();
    if (!piece) continue;
    // The centre of the piece's outline box, in the strand's axes (the piece is made in its place).
    const auto* cutter = piece->GetComponent<engine::slicing::Slicer>();
    // A piece without an outline has no box to measure and cannot be chosen.
    if (!cutter || cutter->outline.empty()) continue;
    engine::Vector2 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    // Starting with the box inside out makes the first point replace both corners.
    engine::Vector2 hi = -lo;
    for (const auto& path : cutter->outline)
      for (const auto& p : path) lo = engine::Vector2::Min(lo, p), hi = engine::Vector2::Max(hi, p);
    const engine::Vector3 center = transform().TransformPoint(engine::Vector3((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0));
    const float distance = (center - root).SqrMagnitude();
    if (distance >= best) {  // a tie goes to the later piece
      best = distance;
      farthest = piece;
    }
  }
  // Only one piece falls per cut; if none could be measured, nothing happens.
  if (farthest) Fall(*farthest);
}

// Prefers the body the slicer reports and looks on the piece itself only when there is no slicer.
// A piece without a Template52PlayObj still falls but is not timed for removal.
void Template52Layer::Fall(engine::Object& piece) {
  auto* cutter = piece.GetComponent<engine::slicing::Slicer>();
  if (engine::Rigidbody2D* body = cutter ? cutter->GetRigidbody() : piece.GetComponent<engine::Rigidbody2D>()) {
    body->SetBodyType(engine::BodyType2D::Dynamic);
    body->SetMass(sliced_off_hair_mass);
    body->SetLinearDrag(sliced_off_hair_drag);
  }
  auto* obj = piece.GetComponent<Template52PlayObj>();
  if (!obj) return;
  obj->shouldDrawIntoSmart = false;
  // A random life, 0.3 to 1 second by default, keeps pieces of several cuts from vanishing
  // together.
  const float life =
      engine::Engine::Current().random().Range(seconds_to_destroy_sliced_hair_min, seconds_to_destroy_sliced_hair_max);
  engine::Remove(&piece, life);
}

void Template52Layer::RemoveTouchedStrands() {
  // Uses the body already held in `rb` if there is one, else looks it up. The mass is that of cut
  // pieces, but the default drag is 3 instead of 10, so a whole strand drops faster. Without a
  // body it stays in place until removed.
  if (engine::Rigidbody2D* body = rb ? rb.get() : GetComponent<engine::Rigidbody2D>()) {
    body->SetBodyType(engine::BodyType2D::Dynamic);
    body->SetMass(sliced_off_hair_mass);
    body->SetLinearDrag(trimmed_hair_drag);
  }
  engine::Remove(&object(), time_to_destroy_trimmed_hair);
}

}  // namespace Vantor
