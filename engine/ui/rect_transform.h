#pragma once

#include <array>

#include "engine/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene_event.h"

namespace engine {

// The rectangle of a UI object, placed in its parent's rectangle. Its anchors (0..1 across the
// parent's rectangle) give a reference area; the size delta is added to that area's size and the
// anchored position is the pivot's offset from the pivot-weighted point between the anchors. The
// object's transform follows: its local position is where the pivot lies in the parent's space (the
// parent's pivot at the origin). An object without a parent rectangle (a root canvas) keeps the
// transform it is given and measures size delta only.
//
// Changing any value moves this object and every descendant rectangle at once; a rectangle whose
// size changed raises `onDimensionsChanged`.
class RectTransform : public Component {
  ENGINE_BUILTIN_CLASS(RectTransform, Component)

 public:
  static void Describe(ComponentBuilder<RectTransform>& d);

  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetPivot(const Vector2& v);
  void SetAnchoredPosition(const Vector2& v);
  void SetSizeDelta(const Vector2& v);

  // Edges relative to the anchors: the lower-left corner's offset from anchorMin's point and the
  // upper-right corner's from anchorMax's.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);

  // The rectangle in the object's own space (the pivot at the origin).
  Rect rect() const;
  // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;
  // Gives the rectangle this size along one axis (0 horizontal, 1 vertical), keeping its anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The parent's rectangle, or nullptr for a root.
  RectTransform* parentRect() const;
  // Places the object's transform and every descendant again (after a reparent or a parent change).
  void Apply();

  SceneEvent onDimensionsChanged;

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Vector2 ParentSize() const;
  void ApplyTree(int depth);
  void MarkParentLayout();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
  Vector2 lastSize_{-1, -1};
};

}  // namespace engine
