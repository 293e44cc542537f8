/*
 * Holds down the arrows beside a scroll list and measures how far the list's content moves. The
 * test calls the arrows' pointer handlers itself and runs frames of 0.1 s, so that each distance
 * is the current speed times 0.1. Both arrows act on the same list, so the second starts from
 * where the first left it.
 */
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "templates/dressup/scroll_view_arrow.h"

namespace {

class ScrollViewArrowTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Inertia is off, so that the list does not coast on after a release. Both arrows carry the
    // same data, so their opposite directions do not come from it.
    WriteScene("List", R"([
      {"name": "list", "id": "list", "components": [{"type": "RectTransform", "sizeDelta": [150, 600]},
        {"type": "ScrollRect", "content": {"ref": "content", "type": "RectTransform"}, "movementType": 0, "inertia": false}],
       "children": [{"name": "content", "id": "content", "components": [{"type": "RectTransform", "sizeDelta": [0, 790]}]}]},
      {"name": "scroll_itm_up_btn", "components": [{"type": "SpriteRenderer"}, {"type": "ScrollViewArrow", "scrollRect": {"ref": "list", "type": "ScrollRect"}}]},
      {"name": "scroll_itm_dn_btn", "components": [{"type": "ScrollViewArrow", "scrollRect": {"ref": "list", "type": "ScrollRect"}}]}])");
    engine->scenes().LoadScene("List");
    Frames(2);
  }
  Vantor::ScrollViewArrow& Arrow(const char* name) {
    return *engine::Object::Find(name)->GetComponent<Vantor::ScrollViewArrow>();
  }
  float ContentY() {
    return engine::Object::Find("content")->GetComponent<engine::RectTransform>()->anchoredPosition().y;
  }
};

// An up arrow starts at −350 units a second and gains −10 each held frame; a down arrow the other
// way; a release stops the list.
TEST_F(ScrollViewArrowTest, ScrollsFasterEveryHeldFrame) {
  Vantor::ScrollViewArrow& up = Arrow("scroll_itm_up_btn");
  EXPECT_FLOAT_EQ(up.movingSpeed, -350);
  EXPECT_FLOAT_EQ(up.movingSpeedAcceleration, -10);
  // The scene gives the button no collider, so the arrow has to add it.
  EXPECT_NE(up.object().GetComponent<engine::PolygonCollider2D>(), nullptr);
  EXPECT_EQ(up.object().GetComponent<engine::SpriteRenderer>()->sortingLayerName, "UI");
  EXPECT_EQ(up.object().GetComponent<engine::SpriteRenderer>()->sortingOrder, 1);

  engine::PointerEventData event;
  up.OnPointerDown(event);
  EXPECT_TRUE(up.IsPressed());
  EXPECT_FLOAT_EQ(up.currentSpeed, -350);
  const float start = ContentY();
  Frames(1, 0.1f);
  // The frame moves by the speed it began with and gains afterwards: −350 · 0.1 = −35, then −360 ·
  // 0.1 = −36, which makes −71.
  EXPECT_NEAR(ContentY() - start, -35, 1e-3f);
  EXPECT_FLOAT_EQ(up.currentSpeed, -360);
  Frames(1, 0.1f);
  EXPECT_NEAR(ContentY() - start, -71, 1e-3f);
  up.OnPointerUp(event);
  Frames(3, 0.1f);
  EXPECT_NEAR(ContentY() - start, -71, 1e-3f);

  // Each press starts again at the scene's speed.
  Vantor::ScrollViewArrow& down = Arrow("scroll_itm_dn_btn");
  // OnClick begins a press just as OnPointerDown does. The first frame adds 350 · 0.1 = 35 to the
  // −71 already there, giving −36.
  down.OnClick();
  EXPECT_FLOAT_EQ(down.currentSpeed, 350);
  Frames(1, 0.1f);
  EXPECT_NEAR(ContentY() - start, -36, 1e-3f);
  EXPECT_FLOAT_EQ(down.currentSpeed, 360);
}

}  // namespace
