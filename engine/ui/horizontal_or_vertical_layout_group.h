#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

// Children in a row or a column with `spacing` between them. Along the row, children get their
// minimum sizes, grow towards their preferred sizes as room allows and share what is left by their
// flexible sizes; across it, each fills the inner size between its minimum and (when flexible) the
// whole. With control of a child's size off, its size is left as is and only its place is set;
// force-expand makes every child flexible (at least 1).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  ENGINE_BUILTIN_CLASS(HorizontalOrVerticalLayoutGroup, LayoutGroup)

 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

  static void Describe(ComponentBuilder<HorizontalOrVerticalLayoutGroup>& d);

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
                     float& flexible) const;
};

}  // namespace engine
