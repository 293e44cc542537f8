#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_module.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// A 4 × 4 texture: opaque except its left column (alpha 0) and its top row (alpha 0.4).
std::shared_ptr<Texture2D> HoledTexture() {
  auto t = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Color(1, 1, 1, x == 0 ? 0.0f : y == 3 ? 0.4f : 1.0f));
  t->Apply();
  return t;
}

}  // namespace

TEST_F(UiTest, ImageAlphaHitTestIgnoresTransparentTexels) {
  // 80 × 80 over the texture: each texel is 20 pixels.
  Box("Back", 0, 0, 200, 100);
  Image* image = Box("Shape", 20, 10, 100, 90);
  image->sprite = Sprite::Create(HoledTexture(), Rect(0, 0, 4, 4));
  Frames(1);
  auto hit = [&](float x, float y) {
    Handle<Object> o = engine->GetModule<UiModule>().HitTest(Vector2(x, y));
    return o ? o->name() : std::string();
  };
  EXPECT_EQ(hit(30, 50), "Shape") << "threshold 0: the whole rectangle";

  image->alphaHitTestMinimumThreshold = 0.5f;
  struct Case {
    float x, y;
    const char* expected;
  };
  for (const Case& c : {Case{30, 50, "Back"}, Case{50, 50, "Shape"}, Case{50, 80, "Back"}, Case{99, 11, "Shape"},
                        Case{110, 50, "Back"}})
    EXPECT_EQ(hit(c.x, c.y), c.expected) << c.x << "," << c.y;
  image->alphaHitTestMinimumThreshold = 0.3f;
  EXPECT_EQ(hit(50, 80), "Shape") << "the top row's 0.4 passes a lower threshold";

  // Sliced at 5 texels a unit (the canvas's reference is 100): a 1-texel border is drawn 20 wide
  // however large the image; the middle stretches.
  image->sprite = Sprite::Create(HoledTexture(), Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 5, Vector4(1, 1, 1, 1));
  image->type = ImageType::Sliced;
  image->alphaHitTestMinimumThreshold = 0.5f;
  image->rectTransform().SetOffsetMax(Vector2(180, 90));  // 160 wide
  Frames(1);
  EXPECT_EQ(hit(35, 50), "Back") << "in the left border";
  EXPECT_EQ(hit(45, 50), "Shape") << "past the border, in the middle";
  EXPECT_EQ(hit(175, 50), "Shape");

  // An unreadable texture cannot be tested: logged, and the rectangle counts.
  auto locked = HoledTexture();
  locked->Apply(true);
  image->sprite = Sprite::Create(locked, Rect(0, 0, 4, 4));
  image->type = ImageType::Simple;
  EXPECT_EQ(hit(30, 50), "Shape");
  EXPECT_TRUE(LoggedContaining("readable texture"));
}

// An element whose mapping to the screen cannot be undone (a zero scale, z alone included) takes no
// pointer, instead of catching every point on its origin.
TEST_F(UiTest, AnElementWithAZeroScaleTakesNoPointer) {
  Box("Back", 0, 0, 200, 100);
  Image* front = Box("Front", 20, 10, 100, 90);
  auto hit = [&](float x, float y) {
    Handle<Object> o = engine->GetModule<UiModule>().HitTest(Vector2(x, y));
    return o ? o->name() : std::string();
  };
  struct Case {
    const char* name;
    Vector3 scale;
    Vector2 at;
    const char* expected;
    bool inFront;
  };
  const Case cases[] = {
      {"plain, on it", {1, 1, 1}, {50, 50}, "Front", true},
      {"plain, beside it", {1, 1, 1}, {150, 50}, "Back", false},
      {"z scale 0, on it", {1, 1, 0}, {50, 50}, "Back", false},
      {"z scale 0, beside it", {1, 1, 0}, {150, 50}, "Back", false},
      {"x scale 0", {0, 1, 1}, {60, 50}, "Back", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    front->transform().SetLocalScale(c.scale);
    Frames(1);
    EXPECT_EQ(hit(c.at.x, c.at.y), c.expected);
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(front->rectTransform(), c.at), c.inFront);
  }
}
