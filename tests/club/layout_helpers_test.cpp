/*
 * Checks the small layout components: each test builds a few objects with known sizes, runs some
 * frames and reads back the size, scale or text that was written. Tests that loop over a table
 * remove their objects at the end of each round, so that no component from an earlier row is still
 * at work. Some components act on frames, some also on the orientation event, so the order of
 * change, event and frame is part of what is tested.
 */
#include <gtest/gtest.h>

#include "club/ui/aspect_ratio_scaler.h"
#include "club/ui/container_resize.h"
#include "club/ui/dynamic_layout_text.h"
#include "club/ui/match_height.h"
#include "club/ui/min_max_rect_size_based_on_targets.h"
#include "club/ui/not_breakable_text.h"
#include "club/ui/renderer_extensions.h"
#include "club/ui/safe_area_helper.h"
#include "club_ui_fixture.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

using namespace Kestrova::Subscription::UI;

namespace {

// A text whose preferred size is set by the test instead of measured from a font.
class SizedText : public engine::Text {
 public:
  float width = 0;
  float height = 0;
  float preferredWidth() const override { return width; }
  float preferredHeight() const override { return height; }
};

}  // namespace

class LayoutHelpersTest : public ClubUiTest {};

TEST_F(LayoutHelpersTest, AspectRatioScalerInterpolatesBetweenTheWidestAndNarrowestScreens) {
  struct Case {
    float narrowest, widest, aspect, scale;
  };
  // The scale runs from 1.0 at the narrowest aspect down to 0.6 at the widest and is held there
  // beyond. For 1.25 between 0.5 and 2: (1.25 - 0.5) / 1.5 = 0.5, so 1.0 - 0.5 * 0.4 = 0.8. With
  // equal bounds the range is zero and cannot be divided by; 0.6 is expected on either side.
  const Case cases[] = {
      {0.5f, 2, 2, 0.6f},     {0.5f, 2, 3, 0.6f}, {0.5f, 2, 0.5f, 1.0f}, {0.5f, 2, 0.25f, 1.0f},
      {0.5f, 2, 1.25f, 0.8f}, {1, 1, 0.4f, 0.6f}, {1, 1, 2.5f, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bounds " << c.narrowest << ".." << c.widest << ", aspect " << c.aspect);
    auto target = engine::Object::Create("Target");
    // Starts at 2, which no row expects as a result, so an axis that was written can be told from
    // one left alone.
    target->transform().SetLocalScale(engine::Vector3(2, 2, 2));
    auto holder = engine::Object::Create("Scaler");
    // Activated once the bounds, target and listener are in place, so that no scale is applied
    // from unset fields or goes uncounted.
    holder->SetActive(false);
    auto* scaler = holder->AddComponent<AspectRatioScaler>();
    scaler->narrowestAspect = c.narrowest;
    scaler->widestAspect = c.widest;
    scaler->targetTransform = target;
    scaler->z = false;
    int changes = 0;
    scaler->onScaleChanged.AddListener([&] { ++changes; });
    holder->SetActive(true);
    camera->SetAspect(c.aspect);
    Frames(3);
    const engine::Vector3 scale = target->transform().localScale();
    EXPECT_NEAR(scale.x, c.scale, 1e-6f);
    EXPECT_NEAR(scale.y, c.scale, 1e-6f);
    EXPECT_FLOAT_EQ(scale.z, 2) << "an axis left out keeps the scale it had at creation";
    EXPECT_EQ(changes, 1) << "written once while the aspect stays";
    // The scaler goes before its target, so it is not left pointing at a removed object.
    engine::RemoveImmediate(holder.get());
    engine::RemoveImmediate(target.get());
  }
}

TEST_F(LayoutHelpersTest, AspectRulesRunAgainAfterAnOrientationEvent) {
  auto target = engine::Object::Create("Target");
  auto* scaler = engine::Object::Create("Scaler")->AddComponent<AspectRatioScaler>();
  scaler->narrowestAspect = 0.5f;
  scaler->widestAspect = 2;
  scaler->targetTransform = target;
  camera->SetAspect(2);
  Frames(1);
  EXPECT_NEAR(target->transform().localScale().x, 0.6f, 1e-6f);
  // Overwritten by hand, to show whether the scaler writes again.
  target->transform().SetLocalScale(engine::Vector3(1, 1, 1));
  Frames(1);
  EXPECT_FLOAT_EQ(target->transform().localScale().x, 1) << "an unchanged aspect applies nothing";
  // The camera's aspect is still 2, so the event alone makes the next frame apply the scale again.
  SafeAreaHelper::RaiseScreenOrientationChanged(engine::ScreenOrientation::Portrait);
  Frames(1);
  EXPECT_NEAR(target->transform().localScale().x, 0.6f, 1e-6f);
}

TEST_F(LayoutHelpersTest, DynamicLayoutTextFitsOneLineOrWrapsAtTheMaximumWidth) {
  struct Case {
    float preferredWidth;
    engine::Vector2 size;
  };
  // The width is the preferred width plus 20. Below 650 the text stays on one line, with a height
  // of 65 + 10 = 75 whatever its preferred height. At 630 the sum reaches 650 and the text wraps:
  // the width stays at 650 and the height becomes 400 + 10 = 410.
  const Case cases[] = {{300, {320, 75}}, {629, {649, 75}}, {630, {650, 410}}, {640, {650, 410}}, {900, {650, 410}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preferredWidth);
    auto* box = Rect("Box", 500, 500, 10, 10);
    auto* text = box->object().AddComponent<SizedText>();
    text->width = c.preferredWidth;
    text->height = 400;
    auto* layout = box->object().AddComponent<DynamicLayoutText>();
    layout->rectTransform = box->HandleAs<engine::RectTransform>();
    layout->text = text->HandleAs<engine::Text>();
    layout->padding = engine::Vector2(20, 10);
    Frames(1);
    EXPECT_EQ(box->sizeDelta(), c.size) << "laid out in its first frame";
    engine::RemoveImmediate(&box->object());
  }
}

TEST_F(LayoutHelpersTest, DynamicLayoutTextLaysOutAtOnceOnSetTextAndOnceMoreNextFrame) {
  auto* box = Rect("Box", 500, 500, 10, 10);
  auto* regular = box->object().AddComponent<SizedText>();
  auto richObject = engine::Object::Create("Rich", &box->object());
  auto* rich = richObject->AddComponent<SizedText>();
  rich->width = 100;
  auto* layout = box->object().AddComponent<DynamicLayoutText>();
  layout->rectTransform = box->HandleAs<engine::RectTransform>();
  layout->text = regular->HandleAs<engine::Text>();
  layout->richText = rich->HandleAs<engine::Text>();
  // Selects the rich text on the child object; the regular one stays empty throughout.
  layout->regularText = false;
  Frames(1);
  EXPECT_EQ(box->sizeDelta(), engine::Vector2(100, 65)) << "the rich text is the active one";

  layout->SetText("hello there");
  EXPECT_EQ(rich->text, "hello there");
  EXPECT_EQ(layout->MessageText(), "hello there");
  EXPECT_EQ(regular->text, "");
  rich->width = 200;
  // Width and box are changed after SetText(), so the 200 found below can come from the later
  // layout pass alone.
  box->SetSizeDelta(engine::Vector2(1, 1));
  Frames(1);
  EXPECT_EQ(box->sizeDelta(), engine::Vector2(200, 65)) << "once more in the next frame";
  // Changed once more with no new SetText(): the box stays at 200, since the repeated pass has
  // been used up.
  rich->width = 300;
  Frames(1);
  EXPECT_EQ(box->sizeDelta(), engine::Vector2(200, 65)) << "and then not again";
}

TEST_F(LayoutHelpersTest, MinMaxRectSizeClampsTheSumOfItsTargets) {
  struct Case {
    const char* name;
    bool width;
    bool hideSecond;
    engine::Vector2 size;
  };
  // Heights add up to 300 + 600 = 900 and widths to 100 + 100 = 200. With the second target
  // hidden, 300 is left, which is within the limits and taken as it is.
  const Case cases[] = {
      {"height only: 900 clamped to 750, width kept", false, false, {123, 750}},
      {"both: width at its clamp of 200", true, false, {200, 750}},
      {"an inactive target left out", false, true, {123, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* local = Rect("Local", 500, 500, 123, 10);
    auto* first = Rect("First", 0, 0, 100, 300);
    auto* second = Rect("Second", 0, 0, 100, 600);
    auto* sizer = local->object().AddComponent<MinMaxRectSizeBasedOnTargets>();
    sizer->local = local->HandleAs<engine::RectTransform>();
    sizer->width = c.width;
    sizer->checkIfActiveRT = true;
    sizer->AddTargetRectTransform(first);
    sizer->AddTargetRectTransform(second);
    // Adding the first one again must change nothing. The count is checked because the size would
    // hide a double entry while both are active: 1200 is clamped to 750 just like 900.
    sizer->AddTargetRectTransform(first);
    EXPECT_EQ(sizer->targets.size(), 2u) << "a target is listed once";
    if (c.hideSecond) second->object().SetActive(false);
    Frames(1);
    EXPECT_EQ(local->sizeDelta(), c.size);
    for (auto* rect : {local, first, second}) engine::RemoveImmediate(&rect->object());
  }
}

TEST_F(LayoutHelpersTest, ContainerResizeSumsTheActiveEntriesOfItsList) {
  auto* container = Rect("Container", 500, 500, 300, 10);
  auto* resize = container->object().AddComponent<ContainerResize>();
  resize->rTransform = container->HandleAs<engine::RectTransform>();
  resize->padding = 10;
  for (float height : {100.0f, 50.0f, 30.0f})
    resize->rtList.push_back(Rect("Entry", 0, 0, 10, height)->HandleAs<engine::RectTransform>());
  resize->rtList[1]->object().SetActive(false);
  Frames(1);
  // 100 + 30 + 10 = 140: the inactive 50 is left out, and the padding is added once, not per
  // entry. With the entry back it is 190. The width stays as it was.
  EXPECT_EQ(container->sizeDelta(), engine::Vector2(300, 140));
  resize->rtList[1]->object().SetActive(true);
  Frames(1);
  EXPECT_EQ(container->sizeDelta(), engine::Vector2(300, 190));
}

TEST_F(LayoutHelpersTest, MatchHeightFollowsEveryFrameOnlyAfterAnOrientationEvent) {
  auto* reference = Rect("Reference", 0, 0, 100, 300);
  // The reference's scale counts: 300 * 0.5 = 150 is the height to match, and later 400 gives 200
  // and 600 gives 300.
  reference->transform().SetLocalScale(engine::Vector3(1, 0.5f, 1));
  auto* own = Rect("Own", 500, 500, 100, 10);
  auto* match = own->object().AddComponent<MatchHeight>();
  match->referenceRect = reference->HandleAs<engine::RectTransform>();
  Frames(1);
  EXPECT_FLOAT_EQ(own->rect().height, 150);
  reference->SetSizeDelta(engine::Vector2(100, 400));
  Frames(2);
  EXPECT_FLOAT_EQ(own->rect().height, 150) << "events only, until the first orientation event";
  SafeAreaHelper::RaiseScreenOrientationChanged(engine::ScreenOrientation::Portrait);
  // Read without a frame in between, so the event handler itself must have set the height.
  EXPECT_FLOAT_EQ(own->rect().height, 200);
  reference->SetSizeDelta(engine::Vector2(100, 600));
  Frames(1);
  EXPECT_FLOAT_EQ(own->rect().height, 300) << "from then on every frame";
}

TEST_F(LayoutHelpersTest, VisibilityCountsCornersInsideTheScreen) {
  struct Case {
    const char* name;
    float x, y;
    bool active, fully, partially;
  };
  // Positions are centres and the element is 100 wide, so 1030 puts its right edge at 1080, the
  // screen's border, which counts as outside. The left edge at 50 - 50 = 0 counts as inside. One
  // corner inside is enough for partly visible; an inactive element is neither, wherever it lies.
  const Case cases[] = {
      {"inside", 540, 1000, true, true, true},
      {"right edge on the screen's border", 1030, 1000, true, false, true},
      {"right edge one pixel inside", 1029, 1000, true, true, true},
      {"left edge on the screen's left border", 50, 1000, true, true, true},
      {"off the screen", 2000, 1000, true, false, false},
      {"inactive", 540, 1000, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rect = Rect("Element", c.x, c.y, 100, 100);
    rect->object().SetActive(c.active);
    EXPECT_EQ(RendererExtensions::IsFullyVisible(*rect), c.fully);
    EXPECT_EQ(RendererExtensions::IsPartiallyVisible(*rect), c.partially);
    engine::RemoveImmediate(&rect->object());
  }
}

TEST_F(LayoutHelpersTest, NotBreakableTextJoinsWordsWithNoBreakSpaces) {
  auto* rect = Rect("Label", 500, 500, 100, 40);
  auto* text = rect->object().AddComponent<engine::Text>();
  text->text = "two words";
  rect->object().AddComponent<NotBreakableText>();
  Frames(1);
  // A line may break at an ordinary space but not at U+00A0, so the two words stay together.
  EXPECT_EQ(text->text, "two\u00A0words");
}
