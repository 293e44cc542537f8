/*
 * Checks how a percent rect turns into the anchors of a RectTransform, with and without the
 * correction for the screen's shape. A test sets the screen size, builds a panel, runs a frame and
 * then reads the anchors. Percentages come out as fractions: y 50 with height 20 gives 0.5 to 0.7.
 */
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui_canvas_scale.h"
#include "framework_fixture.h"

using engine::Rect;
using engine::Vector2;
using Vantor::UICanvasScale;

namespace {

class UICanvasScaleTest : public FrameworkTest {
 protected:
  // The returned reference is used after the local handle is gone, so callers rely on the engine
  // holding the object until it is removed.
  engine::RectTransform& Panel(bool ratioScale, const Rect& rect) {
    auto o = engine::Object::Create("panel");
    auto* rt = o->AddComponent<engine::RectTransform>();
    auto* scale = o->AddComponent<UICanvasScale>();
    scale->screenRatioScale = ratioScale;
    scale->rect = rect;
    return *rt;
  }
};

TEST_F(UICanvasScaleTest, AnchorsSpanThePercentRectOnTwoScreenShapes) {
  struct Case {
    int w, h;
    bool ratioScale;
    Vector2 min, max;
  };
  const Rect rect(0, 50, 100, 20);
  // With ratioScale the height is multiplied by width / height and x stays as it is. The shift is
  // not a fixed share of the growth: 10 of the added 20 at 2:1, but the whole 6.67 at 4:3, which
  // leaves the top at 0.7.
  const Case cases[] = {
      {2048, 1024, false, {0, 0.5f}, {1, 0.7f}},
      {1024, 768, false, {0, 0.5f}, {1, 0.7f}},
      // 2:1: height 40, moved down by 10.
      {2048, 1024, true, {0, 0.4f}, {1, 0.8f}},
      // 4:3: height 26.67, moved down by 6.67.
      {1024, 768, true, {0, 0.4333333f}, {1, 0.7f}},
  };
  for (const Case& c : cases) {
    engine->screen().width = c.w;
    engine->screen().height = c.h;
    engine::RectTransform& rt = Panel(c.ratioScale, rect);
    Frames(1);
    EXPECT_NEAR(rt.anchorMin().x, c.min.x, 1e-5f) << c.w << " " << c.ratioScale;
    EXPECT_NEAR(rt.anchorMin().y, c.min.y, 1e-5f) << c.w << " " << c.ratioScale;
    EXPECT_NEAR(rt.anchorMax().x, c.max.x, 1e-5f) << c.w << " " << c.ratioScale;
    EXPECT_NEAR(rt.anchorMax().y, c.max.y, 1e-5f) << c.w << " " << c.ratioScale;
    engine::RemoveImmediate(&rt.object());
  }
}

TEST_F(UICanvasScaleTest, FollowsTheScreenEveryFrame) {
  engine->screen().width = 1024;
  engine->screen().height = 768;
  engine::RectTransform& rt = Panel(true, Rect(10, 50, 80, 20));
  Frames(1);
  EXPECT_NEAR(rt.anchorMax().y, 0.7f, 1e-5f);
  // The same panel is kept, so the new anchors can only come from the component working again in
  // the next frame.
  engine->screen().width = 2048;
  engine->screen().height = 1024;
  Frames(1);
  EXPECT_NEAR(rt.anchorMin().x, 0.1f, 1e-5f);
  EXPECT_NEAR(rt.anchorMin().y, 0.4f, 1e-5f);
  EXPECT_NEAR(rt.anchorMax().x, 0.9f, 1e-5f);
  EXPECT_NEAR(rt.anchorMax().y, 0.8f, 1e-5f);
}

}  // namespace
