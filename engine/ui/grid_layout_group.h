#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Children in cells of `cellSize` with `spacing` between them, filled from `startCorner` along
// `startAxis`. The number of columns (or rows) is fixed by the constraint, or with Flexible as many
// as fit the rectangle. The block of used cells is aligned by `childAlignment`.
class GridLayoutGroup : public LayoutGroup {
  ENGINE_BUILTIN_CLASS(GridLayoutGroup, LayoutGroup)

 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  static void Describe(ComponentBuilder<GridLayoutGroup>& d);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override;
};

}  // namespace engine
