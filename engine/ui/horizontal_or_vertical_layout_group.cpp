/*
 * Lays out children along either axis with one set of code for rows and columns. CalcAlongAxis
 * sums or compares the children's sizes into the group's own totals; SetChildrenAlongAxis reads
 * those totals back to share out the real size, so along the row or column it needs the
 * calculation to have run first. Both take each child's figures from GetChildSizes, which keeps
 * measuring and placing in agreement.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include "engine/object.h"

#include <algorithm>

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Describe(ComponentBuilder<HorizontalOrVerticalLayoutGroup>& d) {
  d.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool control, bool expand,
                                                    float& min, float& preferred, float& flexible) const {
  if (!control) {
    // An uncontrolled child counts with the size it has, as both minimum and preferred, so only
    // force-expand can give it more room.
    min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when the axis runs across the children: axis 1 of a row or axis 0 of a column. Sizes are
  // then compared for the largest instead of added up.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  for (RectTransform* child : rectChildren()) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  if (!alongOtherAxis && !rectChildren().empty()) {
    // The loop adds a gap after each child, but the last has none behind it.
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // SetChildrenAlongAxis blends from minimum up to preferred, so preferred must not be the
  // smaller.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const Rect r = rectTransform().rect();
  const float size = axis == 0 ? r.width : r.height;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  if (alongOtherAxis) {
    const float inner = size - combinedPadding;
    for (RectTransform* child : rectChildren()) {
      float min, preferred, flexible;
      GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
      // The max calls keep the upper bound from falling below min. With inner 80, min 20 and
      // preferred 50, an inflexible child gets 50 and a flexible one 80.
      const float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
      const float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        // The child keeps its size and is moved within its slot: 50 in a slot of 200 at alignment
        // 0.5 is shifted by 75.
        SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  const float totalMin = axis == 0 ? minWidth() : minHeight();
  const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
  const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
  float flexMultiplier = 0;
  const float surplus = size - totalPreferred;
  if (surplus > 0) {
    // No child can take the surplus, so the whole block is aligned instead; otherwise each unit of
    // flexible size gets an equal part, such as 100 / 2 = 50.
    if (totalFlexible == 0) pos = GetStartOffset(axis, totalPreferred - combinedPadding);
    else flexMultiplier = surplus / totalFlexible;
  }
  // How far the sizes go from minimum to preferred: 300 between totals of 200 and 400 gives 0.5.
  // Equal totals would divide by zero, so 0 stands in.
  const float minMaxLerp =
      totalMin != totalPreferred ? std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f) : 0.0f;
  for (RectTransform* child : rectChildren()) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
    const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
      SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
    }
    pos += childSize + spacing;
  }
}

}  // namespace engine
