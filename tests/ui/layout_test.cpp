/*
 * Checks where layout groups put their children and which sizes they report. Each test builds a
 * group from UiRect rectangles, lets it lay itself out, either at once through LayoutRebuilder or
 * in the next frame, and compares world corners with sums worked out from padding, spacing and
 * cell sizes. The children start at 1 × 1, so a size that matches must come from the layout.
 */
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

using namespace engine;

TEST_F(UiTest, GridPlacesTwelveCellsInRowsOfFour) {
  // Pinned to the canvas's top edge, the grid covers the whole 200 × 100 screen, so its upper-left
  // corner is at (0, 100).
  RectTransform* grid = UiRect("Grid", nullptr, {0, 1}, {0, 1}, {0, -100}, {200, 0});
  auto* layout = grid->object().AddComponent<GridLayoutGroup>();
  layout->cellSize = Vector2(30, 20);
  layout->spacing = Vector2(5, 4);
  layout->padding = RectOffset{10, 0, 6, 0};
  layout->constraint = GridConstraint::FixedColumnCount;
  layout->constraintCount = 4;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 12; ++i) cells.push_back(UiRect("Cell" + std::to_string(i), &grid->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
  LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
  for (int i = 0; i < 12; ++i) {
    const auto c = cells[static_cast<std::size_t>(i)]->GetWorldCorners();
    // A column step is 30 + 5 = 35 and a row step 20 + 4 = 24. Cell 5 is in column 1 of row 1, so
    // its left is 10 + 35 = 45 and its top 100 - 6 - 24 = 70.
    const float left = 10 + 35.0f * static_cast<float>(i % 4);
    const float top = 100 - 6 - 24.0f * static_cast<float>(i / 4);
    // Corner 1 is the upper left and corner 3 the lower right.
    EXPECT_FLOAT_EQ(c[1].x, left) << i;
    EXPECT_FLOAT_EQ(c[1].y, top) << i;
    EXPECT_FLOAT_EQ(c[3].x - c[1].x, 30) << i;
    EXPECT_FLOAT_EQ(c[1].y - c[3].y, 20) << i;
  }
  // The last column and row have no spacing after them, hence the final subtraction: 145 wide and
  // 74 high.
  EXPECT_FLOAT_EQ(layout->preferredWidth(), 10 + 4 * 35 - 5);
  EXPECT_FLOAT_EQ(layout->preferredHeight(), 6 + 3 * 24 - 4);

  // Starting lower-right and filling columns first; the grid lays itself out in the next frame.
  layout->startCorner = GridCorner::LowerRight;
  layout->startAxis = GridAxis::Vertical;
  layout->constraint = GridConstraint::FixedRowCount;
  // Twelve cells in three rows make four columns. The first cell takes the lower-right place, left
  // 115 and top 46, and the second goes above it with top 70; the block as a whole still starts at
  // the left and top padding.
  layout->constraintCount = 3;
  Frames(1);
  const auto first = cells[0]->GetWorldCorners();
  EXPECT_FLOAT_EQ(first[1].x, 10 + 3 * 35);  // rightmost of four columns
  EXPECT_FLOAT_EQ(first[1].y, 100 - 6 - 2 * 24);  // bottom of three rows
  const auto second = cells[1]->GetWorldCorners();
  EXPECT_FLOAT_EQ(second[1].x, 10 + 3 * 35);
  EXPECT_FLOAT_EQ(second[1].y, 100 - 6 - 24);
}

TEST_F(UiTest, RowSharesSpaceByPreferredAndFlexibleSizes) {
  RectTransform* row = UiRect("Row", nullptr, {0, 0}, {0, 0}, {0, 0}, {200, 40});
  auto* layout = row->object().AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 10;
  layout->padding = RectOffset{5, 5, 0, 0};
  // Without forced expansion the spare width goes to the children with a flexible share; the
  // first, at -1, keeps its preferred 40.
  layout->childForceExpandWidth = false;
  struct Child {
    float preferred, flexible;
  };
  std::vector<RectTransform*> children;
  for (const Child& c : {Child{40, -1}, Child{30, 1}, Child{20, 3}}) {
    RectTransform* rt = UiRect("C", &row->object(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    auto* e = rt->object().AddComponent<LayoutElement>();
    e->preferredWidthValue = c.preferred;
    e->flexibleWidthValue = c.flexible;
    children.push_back(rt);
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  // 200 − 10 padding − 20 spacing − 90 preferred = 80 left over, shared 1 : 3.
  const float widths[] = {40, 30 + 20, 20 + 60};
  // The left edges come to 5, 55 and 115, and the last child ends at 195, which leaves the right
  // padding of 5.
  float x = 5;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto c = children[i]->GetWorldCorners();
    EXPECT_FLOAT_EQ(c[0].x, x) << i;
    EXPECT_FLOAT_EQ(c[2].x - c[0].x, widths[i]) << i;
    EXPECT_FLOAT_EQ(c[2].y - c[0].y, 40) << "fills the row's height";
    x += widths[i] + 10;
  }

  // A column that fits its content: a vertical group with a size fitter grows with its children.
  RectTransform* column = UiRect("Column", nullptr, {0, 1}, {0, 1}, {0, -10}, {50, 0});
  // With the pivot at the top left, a change of height moves the bottom edge and leaves the top in
  // place.
  column->SetPivot(Vector2(0, 1));
  auto* v = column->object().AddComponent<VerticalLayoutGroup>();
  v->spacing = 2;
  auto* fitter = column->object().AddComponent<ContentSizeFitter>();
  fitter->verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) {
    auto* e = UiRect("Item", &column->object(), {0, 0}, {0, 0}, {0, 0}, {1, 1})->object().AddComponent<LayoutElement>();
    e->preferredHeightValue = 10;
  }
  Frames(1);
  // Three items of 10 and two gaps of 2.
  EXPECT_FLOAT_EQ(column->rect().height, 34);
  column->object().GetChild(1)->SetActive(false);
  Frames(1);
  // An inactive child gives up its gap as well as its height: 2 × 10 + 2.
  EXPECT_FLOAT_EQ(column->rect().height, 22);
}
