#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_offset.h"
#include "engine/text/text_anchor.h"
#include "engine/ui/ui_layout_controller.h"
#include "engine/ui/ui_layout_element.h"

namespace engine {

class RectTransform;

// The base of the layout groups: places the active child rectangles (those not ignoring layout)
// inside its own rectangle less `padding`, aligned by `childAlignment` where they do not fill it, and
// reports the size the children need as its own layout sizes. Placed children are anchored at the
// top-left corner of the group.
class LayoutGroup : public Component, public UiLayoutElement, public UiLayoutController {
  ENGINE_BUILTIN_CLASS(LayoutGroup, Component)

 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  static void Describe(ComponentBuilder<LayoutGroup>& d);

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  void CalculateLayoutInputHorizontal() override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

  RectTransform& rectTransform() const;
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  // 0 left/top, 0.5 centre, 1 right/bottom.
  float GetAlignmentOnAxis(int axis) const;
  // Where content of `requiredSpace` starts along an axis, from the left or the top edge.
  float GetStartOffset(int axis, float requiredSpace) const;
  // Positions a child along an axis from the group's left or top edge (and sizes it when size >= 0).
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size = -1);

 private:
  void MarkDirty();
  std::vector<RectTransform*> rectChildren_;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
