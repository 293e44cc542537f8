#pragma once

#include <memory>

#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/overlap_listener_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/slicing/slicer.h"
#include "templates/play/sliceable_template.h"

namespace Vantor {

class Template52;

// One hair strand of the salon, rooted at `pivot`. The tools act on it while their collider
// overlaps its trigger and the finger is down; a cut lets the piece farther from the root fall off.
class Template52Layer : public SliceableTemplate, public engine::OverlapListener2D {
  ENGINE_CLASS(Template52Layer, SliceableTemplate)

 public:
  static constexpr float time_to_destroy_trimmed_hair = 5;

  engine::Handle<Template52> template52;
  engine::Vector2 pivot{0, 0};  // the root, from the strand's position in its own axes
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Handle<engine::MeshRenderer> meshRenderer;
  engine::Handle<engine::slicing::Slicer> slicer;
  std::shared_ptr<engine::Sprite> initialSprite;
  std::shared_ptr<engine::Material> initialMaterial;
  bool isShaped = false;
  float sliced_off_hair_drag = 10;
  float sliced_off_hair_mass = 0.1f;
  float seconds_to_destroy_sliced_hair_min = 0.3f;
  float seconds_to_destroy_sliced_hair_max = 1;
  float trimmed_hair_drag = 3;

  static void Describe(engine::ComponentBuilder<Template52Layer>& d);

  // The root in world units.
  engine::Vector3 worldPivot() const;

  void OnOverlapStay(engine::Collider2D& collision) override;
  // Turns the strand (eased) to face `direction` plus 180 degrees about its root.
  void RotateAroundPivot(const engine::Vector2& direction);
  void ResetTexture();
  // Gives mesh strands copies of `material`, also for the pieces of later cuts.
  void AssignMaterial(const std::shared_ptr<engine::Material>& material);
  // Lets the whole strand fall and go after time_to_destroy_trimmed_hair seconds.
  void RemoveTouchedStrands();

 protected:
  void OnFirstFrame() override;
  void OnRemoved() override;

 private:
  void SliceOffLowerPart(const Pieces* pieces);
  void FindParts();
  void Fall(engine::Object& piece);

  int slicedId_ = 0;
};

}  // namespace Vantor
