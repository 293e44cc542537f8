#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/slicing/slice_geometry.h"

namespace engine {
class Material;
class Sprite;
class Texture;
}  // namespace engine

namespace engine::slicing {

class SliceableLayer;

// What the pieces' material is made from: a copy of `material` (none: the virtual sprite renderer's)
// with the cut picture as its texture.
struct SliceMaterialSettings {
  std::shared_ptr<Material> material;
};

// The picture a slicer cuts, taken from its object's sprite renderer before the first cut: what the
// pieces draw, with which material, tint and sorting.
struct VirtualSpriteRenderer {
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Material> material;
  Color color = Color::White();
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
};

// Makes its object cuttable. A cut splits the object's outline (traced from its sprite's opaque
// pixels, or the piece's own outline) along a line into two pieces. Each piece is a new object in
// the sliced object's place with a mesh of its part of the picture (the same texels), a polygon
// collider, a rigid body like the sliced object's, a slicer of its own and copies of the sliced
// object's other components. The slicer then tells its sliceable layer, with the two pieces.
//
// The layer is the component on the object that implements SliceableLayer, unless data names one;
// a piece's slicer refers to the same layer as the slicer it was cut from, so every cut of an object
// and of its pieces is told to that one layer. A sliced object that carries the layer stays (hidden,
// its colliders off, no longer cuttable) so that the layer keeps working; a sliced piece is removed.
class Slicer : public Component {
  ENGINE_BUILTIN_CLASS(Slicer, Component)

 public:
  Handle<Component> sliceableLayer;  // a component implementing SliceableLayer
  Handle<Rigidbody2D> rigidbody;     // none: the object's own body
  SliceMaterialSettings materialSettings;
  VirtualSpriteRenderer virtualSpriteRenderer;
  SlicePaths outline;  // in the object's own space; empty until the first cut needs it
  UvMapping uvMapping;

  static void Describe(ComponentBuilder<Slicer>& d);
  static void DescribeOwnMembers(OwnMemberBuilder<Slicer>& m);

  // The layer told of cuts, or null.
  SliceableLayer* layer() const;
  // The body of the object (the field, else the object's Rigidbody2D), or null.
  Rigidbody2D* GetRigidbody() const;
  // Whether it can still be cut (it has not been cut already).
  bool cuttable() const { return !cut_ && isActiveAndEnabled(); }

  // Takes the outline and the picture from the object's sprite renderer when not yet known. False
  // when there is nothing to cut.
  bool PrepareOutline();
  // Whether a world point lies inside the outline.
  bool ContainsWorldPoint(const Vector2& world);
  // Cuts along the world line through a and b; the pieces are pushed apart, away from the line, by
  // `pushForce`. The pieces, or none when the line misses the outline.
  std::vector<Handle<Object>> Cut(const Vector2& worldA, const Vector2& worldB, float pushForce = 0);

 protected:
  void OnCreate() override;

 private:
  Handle<Object> MakePiece(const SlicePaths& paths, int index, const Vector2& push);
  void HideAfterCut();

  bool cut_ = false;
};

}  // namespace engine::slicing
