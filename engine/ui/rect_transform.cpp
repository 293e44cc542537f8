/*
 * Derives a rectangle's size from its anchors and its parent's size, and keeps the object's
 * transform in step with it. Nothing but the last size is cached: rect() asks the parent, which
 * asks its own parent, up to the root. The setters store their values and then call Apply, which
 * works downwards so that each child is placed against a parent already in position. Enabling and
 * disabling also mark the parent's layout, since the set of children to arrange has changed.
 */
#include "engine/ui/rect_transform.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/engine.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_module.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform);


void RectTransform::Describe(ComponentBuilder<RectTransform>& d) {
  d.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_)
      .Field("onDimensionsChanged", &RectTransform::onDimensionsChanged)
      .Method("Apply", &RectTransform::Apply);
}

RectTransform* RectTransform::parentRect() const {
  Object* p = object().parent();
  // Looks at the direct parent only, so a plain object in between makes the rectangle below it a
  // root.
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  RectTransform* parent = parentRect();
  if (!parent) return Vector2(0, 0);
  const Rect r = parent->rect();
  return Vector2(r.width, r.height);
}

Rect RectTransform::rect() const {
  const Vector2 parent = ParentSize();
  // Anchors 0.25 and 0.75 in a parent 400 wide span 200, and a size delta of -20 leaves 180. With
  // equal anchors the size delta is the whole size.
  const float w = (anchorMax_.x - anchorMin_.x) * parent.x + sizeDelta_.x;
  const float h = (anchorMax_.y - anchorMin_.y) * parent.y + sizeDelta_.y;
  return Rect(-pivot_.x * w, -pivot_.y * h, w, h);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2(1, 1) - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
  const Vector2 offset = v - offsetMin();
  // Moves the lower-left corner and keeps the upper-right one fixed. With size 100, pivot 0.5 and
  // position 0, raising the minimum from -50 to -30 gives size 80 and position 10, so the maximum
  // stays at 50.
  sizeDelta_ = sizeDelta_ - offset;
  anchoredPosition_ = anchoredPosition_ + Vector2::Scale(offset, Vector2(1, 1) - pivot_);
  Apply();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 offset = v - offsetMax();
  sizeDelta_ = sizeDelta_ + offset;
  // Weighting by the pivot cancels the growth on the lower-left side, so that corner stays put.
  anchoredPosition_ = anchoredPosition_ + Vector2::Scale(offset, pivot_);
  Apply();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  anchorMin_ = v;
  Apply();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
  anchorMax_ = v;
  Apply();
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  // Both anchors change before the single Apply, so no descendant is placed against a half-updated
  // pair.
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}
void RectTransform::SetPivot(const Vector2& v) {
  pivot_ = v;
  Apply();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
  anchoredPosition_ = v;
  Apply();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
  sizeDelta_ = v;
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Vector2 parent = ParentSize();
  Vector2 delta = sizeDelta_;
  const float parentAxis = axis == 0 ? parent.x : parent.y;
  // Inverts the formula in rect(): for a size of 300 in a parent of 400 with an anchor span of
  // 0.5, the size delta becomes 100.
  const float anchorSpan = axis == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
  (axis == 0 ? delta.x : delta.y) = size - parentAxis * anchorSpan;
  SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  const Matrix4x4& m = transform().localToWorldMatrix();
  for (auto& c : corners) c = m.MultiplyPoint3x4(c);
  return corners;
}

void RectTransform::Apply() { ApplyTree(0); }

void RectTransform::ApplyTree(int depth) {
  if (RectTransform* parent = parentRect()) {
    const Rect pr = parent->rect();
    // The parent's rectangle starts at minus its pivot offset, so adding its x and y puts the
    // anchor points in the parent's local space.
    const Vector2 refMin(pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height);
    const Vector2 refMax(pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height);
    const Vector2 reference(refMin.x + (refMax.x - refMin.x) * pivot_.x, refMin.y + (refMax.y - refMin.y) * pivot_.y);
    const Vector2 p = reference + anchoredPosition_;
    const Vector3 current = transform().localPosition();
    // Only x and y are driven by the layout; z keeps the value it was given.
    if (current.x != p.x || current.y != p.y) transform().SetLocalPosition(Vector3(p.x, p.y, current.z));
  }
  const Rect r = rect();
  const Vector2 size(r.width, r.height);
  // The last size starts at -1 by -1, so the first ordinary size counts as a change. It is stored
  // even while the component is disabled, so enabling later does not report that change.
  const bool resized = size != lastSize_;
  lastSize_ = size;
  for (const auto& child : object().children())
    if (RectTransform* c = child->GetComponent<RectTransform>()) c->ApplyTree(depth + 1);
  // Raised after the descendants are placed, so listeners see the subtree in its new position, and
  // a child's event comes before its parent's.
  if (resized && isActiveAndEnabled()) onDimensionsChanged.Invoke();
}

void RectTransform::OnCreate() { Apply(); }

void RectTransform::OnEnabled() {
  Apply();
  MarkParentLayout();
}

void RectTransform::OnDisabled() { MarkParentLayout(); }

void RectTransform::MarkParentLayout() {
  RectTransform* parent = parentRect();
  // The climb starts from the parent because its group arranges this rectangle. Without an engine
  // or a UI module there is nothing to queue the rebuild with.
  if (parent && Engine::HasCurrent() && Engine::Current().FindModule<UiModule>())
    LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

}  // namespace engine
