/*
 * Checks a rich-text label from its measured size to its pixels. The preferred width is taken
 * first, then a ContentSizeFitter gives the box that size in the next frame, and the resulting
 * layout supplies the link area that LinkAt is asked about. The font must load, as everything else
 * is measured from it.
 */
#include <gtest/gtest.h>

#include "engine/render/render_context.h"
#include "engine/text/font.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/text.h"
#include "render/test_font.h"
#include "ui_fixture.h"

using namespace engine;

TEST_F(UiTest, TextSizesItsBoxFromTheFontAndFindsLinks) {
  ASSERT_TRUE(ShippedFont());
  RectTransform* box = UiRect("Label", nullptr, {0, 0}, {0, 0}, {10, 10}, {110, 90});
  auto* label = box->object().AddComponent<Text>();
  label->font = ShippedFont();
  label->fontSize = 16;
  label->text = "Hello <color=#FF0000FF>red</color> <link=\"more\">more</link>";
  const float width = label->preferredWidth();
  EXPECT_GT(width, 60);
  EXPECT_EQ(label->preferredWidth(), width) << "stable";

  // A fitter makes the box as wide as the unwrapped text.
  box->SetPivot(Vector2(0, 1));
  auto* fitter = box->object().AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = FitMode::PreferredSize;
  fitter->verticalFit = FitMode::PreferredSize;
  Frames(1);
  EXPECT_FLOAT_EQ(box->rect().width, width);
  EXPECT_FLOAT_EQ(box->rect().height, label->preferredHeight());
  // A box as wide as the unwrapped text must not cause a line break.
  ASSERT_EQ(label->layout().lines().size(), 1u);

  // The link's area on the screen.
  const auto& links = label->layout().links();
  ASSERT_EQ(links.size(), 1u);
  const Rect area = links[0].rects.at(0);
  const auto corners = box->GetWorldCorners();
  // Link areas are relative to the box's pivot, while LinkAt takes a screen point, so the pivot's
  // screen position is added to them.
  const Vector2 origin(corners[0].x - box->rect().x, corners[0].y - box->rect().y);  // the pivot on screen
  EXPECT_EQ(label->LinkAt(origin + Vector2(area.x + area.width / 2, area.y + area.height / 2)), "more");
  EXPECT_EQ(label->LinkAt(origin + Vector2(area.x - 20, area.y + area.height / 2)), "");

  // Red glyph pixels are drawn somewhere on the line.
  const ColorBuffer& screen = RenderContext::Current().screen();
  bool red = false;
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x) {
      const Color32 c = screen.At(x, y);
      // Both limits are needed: white glyphs have a high red value too, but also high green and
      // blue.
      red = red || (c.r > 128 && c.g < 60 && c.b < 60);
    }
  EXPECT_TRUE(red);
}
