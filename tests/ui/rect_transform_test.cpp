/*
 * Checks how rectangles follow their parent and how the canvas follows the screen. One test
 * resizes a panel and compares its children's corners and size-change events; the other varies the
 * scaler's blend and the screen's width. ExpectRect does the comparison in screen pixels, whatever
 * the canvas scale.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_rebuilder.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Corners 0 and 2 are the lower left and upper right, which is enough for a rectangle that is not
// rotated.
void ExpectRect(const RectTransform& rt, float xMin, float yMin, float xMax, float yMax) {
  // World corners of children of an overlay canvas are screen pixels.
  const auto c = rt.GetWorldCorners();
  EXPECT_FLOAT_EQ(c[0].x, xMin) << rt.name();
  EXPECT_FLOAT_EQ(c[0].y, yMin) << rt.name();
  EXPECT_FLOAT_EQ(c[2].x, xMax) << rt.name();
  EXPECT_FLOAT_EQ(c[2].y, yMax) << rt.name();
}

}  // namespace

TEST_F(UiTest, AnchorsPinAndStretchUnderAParentResize) {
  RectTransform* panel = UiRect("Panel", nullptr, {0, 0}, {0, 0}, {20, 10}, {120, 90});  // 100 × 80
  panel->SetPivot(Vector2(0, 0));  // grows to the right
  // The anchored position places the pivot relative to the anchor, so it is set after the pivot
  // has moved: the lower-left corner is then at (20, 10).
  panel->SetAnchoredPosition(Vector2(20, 10));
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    // Screen rectangles before and after the panel grows to 160 × 80 (right edge from 120 to 180).
    float before[4], after[4];
  };
  // Each edge is the anchor's point in the panel plus the offset. For RightPinned the anchor is at
  // x = 120, giving 120 - 30 = 90 and 120 - 10 = 110; with the panel's edge at 180 the same
  // offsets give 150 and 170. HalfWidth runs from the panel's middle to its right edge, so it
  // moves and also grows from 50 to 80.
  const Case cases[] = {
      {"TopLeftPinned", {0, 1}, {0, 1}, {5, -25}, {25, -5}, {25, 65, 45, 85}, {25, 65, 45, 85}},
      {"RightPinned", {1, 0.5f}, {1, 0.5f}, {-30, -5}, {-10, 5}, {90, 45, 110, 55}, {150, 45, 170, 55}},
      {"Stretched", {0, 0}, {1, 1}, {10, 10}, {-10, -10}, {30, 20, 110, 80}, {30, 20, 170, 80}},
      {"HalfWidth", {0.5f, 0}, {1, 0}, {0, 0}, {0, 20}, {70, 10, 120, 30}, {100, 10, 180, 30}},
  };
  std::vector<RectTransform*> rects;
  std::vector<int> changes;
  for (const Case& c : cases) {
    RectTransform* rt = UiRect(c.name, &panel->object(), c.anchorMin, c.anchorMax, c.offsetMin, c.offsetMax);
    rects.push_back(rt);
    changes.push_back(0);
    const std::size_t i = changes.size() - 1;
    // The listener is added after the offsets are set, so building the rectangle is not counted.
    // It keeps an index, as later push_back calls can move the vector's elements.
    rt->onDimensionsChanged.AddListener([&changes, i] { ++changes[i]; });
  }
  for (std::size_t i = 0; i < rects.size(); ++i)
    ExpectRect(*rects[i], cases[i].before[0], cases[i].before[1], cases[i].before[2], cases[i].before[3]);

  // Axis 0 is the horizontal one.
  panel->SetSizeWithCurrentAnchors(0, 160);
  for (std::size_t i = 0; i < rects.size(); ++i)
    ExpectRect(*rects[i], cases[i].after[0], cases[i].after[1], cases[i].after[2], cases[i].after[3]);
  // Only the stretching rectangles changed size.
  EXPECT_EQ(changes, (std::vector<int>{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(rects[2]->rect().width, 140);
  // Stretching changes the size through the anchors and leaves the offsets as they were.
  EXPECT_EQ(rects[2]->offsetMax(), Vector2(-10, -10));
}

TEST_F(UiTest, CanvasFollowsTheScreenThroughItsScaler) {
  auto* scaler = canvas->object().AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = Vector2(100, 100);
  RectTransform* full = UiRect("Full", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  struct Case {
    float match, scale;
  };
  // 200 × 100 against 100 × 100: width ratio 2, height ratio 1, blended in log space.
  for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{0.5f, 1.41421356f}}) {
    scaler->matchWidthOrHeight = c.match;
    // Applies the new blend at once, without running a frame.
    canvas->UpdateRoot();
    // At 0.5 the scale is 2^0.5 × 1^0.5 = 1.414, so the canvas is 200 / 1.414 = 141.4 units wide.
    EXPECT_NEAR(canvas->effectiveScaleFactor(), c.scale, 1e-5) << c.match;
    EXPECT_NEAR(full->rect().width, 200 / c.scale, 1e-3);
    ExpectRect(*full, 0, 0, 200, 100);  // still covers the screen
  }
  // The blend is still 0.5, so the scale becomes the root of 3, and the rectangle must reach the
  // new right edge all the same.
  engine->screen().width = 300;
  Frames(1);
  ExpectRect(*full, 0, 0, 300, 100);
}
