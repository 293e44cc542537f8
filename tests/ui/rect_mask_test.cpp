/*
 * Checks that a RectMask2D limits both what its descendants draw and where they take the pointer,
 * and that disabling it lifts both limits. Pixels of the rendered screen and IsOverUi are probed
 * at the same points.
 */
#include <gtest/gtest.h>

#include "engine/pointer/pointer_events.h"
#include "engine/render/render_context.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

TEST_F(UiTest, RectMaskClipsDrawingAndHitsOfItsDescendants) {
  // A 40 x 40 viewport at (20, 20) holding content that reaches out to x = 140.
  Image* viewport = Box("Viewport", 20, 20, 60, 60);
  viewport->color = Color(0, 0, 1, 1);
  viewport->object().AddComponent<RectMask2D>();
  Image* content = Box("Content", 0, 0, 120, 40, &viewport->object());
  content->color = Color(1, 0, 0, 1);
  Frames(1);

  // Held by reference, so the checks after the second Frames call read the new picture.
  ColorBuffer& screen = RenderContext::Current().screen();
  EXPECT_EQ(screen.At(30, 30).r, 255) << "content inside the viewport is drawn";
  EXPECT_EQ(screen.At(30, 30).b, 0);
  EXPECT_EQ(screen.At(100, 30).r, 0) << "content outside the viewport is clipped";
  // The viewport covers pixels 20 to 59, so 59 is the last one drawn and 60 the first one clipped.
  EXPECT_EQ(screen.At(59, 59).r, 255);
  EXPECT_EQ(screen.At(60, 30).r, 0);
  auto* ui = &engine->GetModule<PointerEvents>();
  EXPECT_TRUE(ui->IsOverUi(Vector2(30, 30)));
  EXPECT_FALSE(ui->IsOverUi(Vector2(100, 30))) << "clipped content takes no hits";

  viewport->object().GetComponent<RectMask2D>()->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(screen.At(100, 30).r, 255);
  EXPECT_TRUE(ui->IsOverUi(Vector2(100, 30)));
}

}  // namespace
