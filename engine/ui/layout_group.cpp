/*
 * Collects the children that take part in layout and supplies the arithmetic for aligning and
 * placing them along either axis. The horizontal input step fills the child list, so it has to run
 * before anything in the pass reads that list. Totals stored per axis come back out through the
 * size getters, which is how a group reports to its own parent. Enabling or disabling a group asks
 * for a rebuild.
 */
#include "engine/ui/layout_group.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace engine {

void LayoutGroup::Describe(ComponentBuilder<LayoutGroup>& d) {
  d.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

RectTransform& LayoutGroup::rectTransform() const {
  RectTransform* rt = GetComponent<RectTransform>();
  // Adding the component here keeps the returned reference valid, so this const method can change
  // the object.
  if (!rt) rt = object().AddComponent<RectTransform>();
  return *rt;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (const auto& child : object().children()) {
    if (!child->activeInHierarchy()) continue;
    RectTransform* rt = child->GetComponent<RectTransform>();
    if (!rt || !rt->isActiveAndEnabled() || LayoutUtility::IgnoresLayout(*rt)) continue;
    rectChildren_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  // Reads the enum as a 3 by 3 grid in row order: value 5 gives column 5 % 3 = 2, so 1 across, and
  // row 5 / 3 = 1, so 0.5 down.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpace) const {
  const Rect r = rectTransform().rect();
  const float size = axis == 0 ? r.width : r.height;
  const float inner = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  // With size 200, padding 10 on each side and 100 required, the surplus is 80, so centred content
  // starts at 10 + 40 = 50. Content that is too large makes it negative and shifts the start
  // before the padding.
  const float surplus = inner - requiredSpace;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  Vector2 anchorMin = child.anchorMin(), anchorMax = child.anchorMax();
  if (axis == 0) {
    anchorMin.x = anchorMax.x = 0;
  } else {
    anchorMin.y = anchorMax.y = 1;
  }
  // Setters run only on a real difference, because each one places the child's whole subtree
  // again.
  if (anchorMin != child.anchorMin() || anchorMax != child.anchorMax()) child.SetAnchors(anchorMin, anchorMax);
  Vector2 delta = child.sizeDelta();
  if (size >= 0) (axis == 0 ? delta.x : delta.y) = size;
  const float s = axis == 0 ? delta.x : delta.y;
  Vector2 p = child.anchoredPosition();
  // Positions count downwards from the top while y grows upwards, hence the minus signs below.
  // Position 10, size 40 and pivot 0.5 give x = 30 or y = -30.
  if (axis == 0) p.x = position + s * child.pivot().x;
  else p.y = -position - s * (1 - child.pivot().y);
  if (delta != child.sizeDelta()) child.SetSizeDelta(delta);
  if (p != child.anchoredPosition()) child.SetAnchoredPosition(p);
}

void LayoutGroup::MarkDirty() {
  if (Engine::HasCurrent() && Engine::Current().FindModule<UiModule>())
    if (RectTransform* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::OnEnabled() { MarkDirty(); }
void LayoutGroup::OnDisabled() { MarkDirty(); }

}  // namespace engine
