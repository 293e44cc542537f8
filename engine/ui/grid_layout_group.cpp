/*
 * Sizes and places children in a grid of equal cells. The two input passes report how wide and
 * high the grid wants to be; SetLayoutVertical then sets both axes of each child at once, since
 * the cell counts can depend on both sides of the rectangle. With a flexible constraint the height
 * follows from the rectangle's current width, so the width has to be settled before the vertical
 * input pass.
 */
#include "engine/ui/grid_layout_group.h"

#include "engine/object.h"

#include <algorithm>
#include <cmath>

#include "engine/component_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Describe(ComponentBuilder<GridLayoutGroup>& d) {
  d.Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {
// Rounds up, so a part-filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(rectChildren().size());
  const int count = std::max(1, constraintCount);
  int minColumns = 0, preferredColumns = 0;
  if (constraint == GridConstraint::FixedColumnCount) {
    minColumns = preferredColumns = count;
  } else if (constraint == GridConstraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, count);
  } else {
    minColumns = 1;
    // Prefers a near-square grid: 5 children give ceil(2.24) = 3 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  auto width = [&](int columns) {
    // Each column brings a gap and the last one is taken off again: 3 columns of 100 with gaps of
    // 10 take 330 - 10 = 320 plus padding.
    return static_cast<float>(padding.horizontal()) + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
  };
  SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(rectChildren().size());
  const int count = std::max(1, constraintCount);
  int rows = 0;
  if (constraint == GridConstraint::FixedColumnCount) {
    rows = CeilDiv(n, count);
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = count;
  } else {
    const float width = rectTransform().rect().width;
    // Adding one gap makes up for the last column having none: a width of 320 without padding
    // holds (320 + 10) / 110 = 3 columns of 100 with gaps of 10. The 0.001 keeps float rounding
    // from losing a column that fits exactly.
    const int columns = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) +
                                                                 spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    rows = CeilDiv(n, columns);
  }
  const float height =
      static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
  SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetLayoutVertical() {
  const int n = static_cast<int>(rectChildren().size());
  if (n == 0) return;
  const Rect r = rectTransform().rect();
  const int count = std::max(1, constraintCount);
  int cellsX = 1, cellsY = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    cellsX = count;
    cellsY = CeilDiv(n, cellsX);
  } else if (constraint == GridConstraint::FixedRowCount) {
    cellsY = count;
    cellsX = CeilDiv(n, cellsY);
  } else {
    auto fit = [](float size, int pad, float cell, float gap) {
      // A step of 0 can't be divided by; the huge count returned instead is cut down by the clamps
      // below.
      if (cell + gap <= 0) return 1 << 20;
      return std::max(1, static_cast<int>(std::floor((size - static_cast<float>(pad) + gap + 0.001f) / (cell + gap))));
    };
    cellsX = fit(r.width, padding.horizontal(), cellSize.x, spacing.x);
    cellsY = fit(r.height, padding.vertical(), cellSize.y, spacing.y);
  }
  // The corner's value packs two bits: odd is right, 2 and up is lower, so UpperRight = 1 gives
  // cornerX 1 and cornerY 0.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis == GridAxis::Horizontal) {
    perMainAxis = cellsX;
    // n is at least 1 here, which keeps the upper bounds from falling below 1.
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
  }
  const float requiredX = static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x;
  const float requiredY = static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y;
  const float startX = GetStartOffset(0, requiredX);
  const float startY = GetStartOffset(1, requiredY);
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis == GridAxis::Horizontal) {
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Mirrors within the used cells: with 3 columns, x = 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    RectTransform& child = *rectChildren()[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, startX + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    SetChildAlongAxis(child, 1, startY + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

}  // namespace engine
