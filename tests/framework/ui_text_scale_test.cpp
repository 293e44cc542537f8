/*
 * Checks that a text's font size follows the screen height and that its anchors are the percent
 * rect divided by 100. The screen size and the component's fields are set first, then a frame runs
 * before the results are read.
 */
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui_text_scale.h"
#include "framework_fixture.h"

using engine::Rect;
using Vantor::UITextScale;

namespace {

class UITextScaleTest : public FrameworkTest {};

TEST_F(UITextScaleTest, FontSizeIsAShareOfTheScreenHeightInWholePixels) {
  struct Case {
    int w, h;
    float ratio;
    int size;
  };
  // The size is height * ratio / 100 with the fraction cut off, not rounded: 768 * 10 / 100 = 76.8
  // gives 76, and 1080 * 7 / 100 = 75.6 gives 75.
  for (const Case c : {Case{1920, 1080, 10, 108}, Case{1024, 768, 10, 76}, Case{1920, 1080, 7, 75},
                       Case{1024, 768, 12.5f, 96}}) {
    engine->screen().width = c.w;
    engine->screen().height = c.h;
    auto o = engine::Object::Create("label");
    auto* rt = o->AddComponent<engine::RectTransform>();
    auto* text = o->AddComponent<engine::Text>();
    auto* scale = o->AddComponent<UITextScale>();
    scale->ratio = c.ratio;
    scale->rect = Rect(20, 10, 60, 30);
    Frames(1);
    EXPECT_EQ(text->fontSize, c.size) << c.h << " " << c.ratio;
    // The anchors take the rect as it is, whatever the screen's shape.
    EXPECT_NEAR(rt->anchorMin().x, 0.2f, 1e-5f);
    EXPECT_NEAR(rt->anchorMin().y, 0.1f, 1e-5f);
    EXPECT_NEAR(rt->anchorMax().x, 0.8f, 1e-5f);
    EXPECT_NEAR(rt->anchorMax().y, 0.4f, 1e-5f);
    engine::RemoveImmediate(o.get());
  }
}

TEST_F(UITextScaleTest, FollowsTheScreenEveryFrame) {
  engine->screen().height = 768;
  auto o = engine::Object::Create("label");
  o->AddComponent<engine::RectTransform>();
  auto* text = o->AddComponent<engine::Text>();
  // The ratio is left at its default here; the expected 76 and 108 fit a default of 10.
  o->AddComponent<UITextScale>();
  Frames(1);
  EXPECT_EQ(text->fontSize, 76);
  engine->screen().height = 1080;
  Frames(1);
  EXPECT_EQ(text->fontSize, 108);
}

}  // namespace
