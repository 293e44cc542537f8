#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "framework/moving_image.h"
#include "framework_fixture.h"

using Vantor::MovingImage;

namespace {

// A main camera at the origin that shows 100 screen pixels per world unit on a 1024 × 768 screen, so
// world x maps to screen pixel 512 + 100 x.
class MovingImageTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    engine->screen().width = 1024;
    engine->screen().height = 768;
    auto cam = engine::Object::Create("camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 3.84f;
  }

  // A strip of a sprite `pixels` wide (100 pixels per unit), built on the next frame.
  MovingImage* Strip(int pixels, int angle, float spacing, float speed, const std::string& name = "clouds") {
    auto obj = engine::Object::Create(name);
    obj->SetActive(false);  // fields in place before creation, as scene data has them
    auto texture = std::make_shared<engine::Texture2D>(pixels, 4);
    obj->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(pixels), 4));
    auto* image = obj->AddComponent<MovingImage>();
    image->angle = angle;
    image->spacing = spacing;
    image->speed = speed;
    obj->SetActive(true);
    return image;
  }

  static std::vector<float> TileXs(const MovingImage& image) {
    std::vector<float> xs;
    for (const auto& tile : image.images) xs.push_back(tile->transform().position().x);
    std::sort(xs.begin(), xs.end());
    return xs;
  }
};

TEST_F(MovingImageTest, DirectionStartShiftAndFill) {
  struct Case {
    int angle;
    bool horizontal;
    int side;
    engine::Vector3 contStart;  // the strip's container, from an object at the origin
    engine::Vector3 afterOneSecond;
    std::size_t tiles;  // 100-pixel tiles on 1024 × 768
  };
  const Case cases[] = {
      {0, true, 1, {2, 0, 0}, {3, 0, 0}, 19},      {180, true, -1, {-2, 0, 0}, {-3, 0, 0}, 19},
      {360, true, -1, {-2, 0, 0}, {-3, 0, 0}, 19}, {-180, true, -1, {-2, 0, 0}, {-3, 0, 0}, 19},
      {90, false, -1, {0, 2, 0}, {0, 1, 0}, 10},   {270, false, 1, {0, -2, 0}, {0, -1, 0}, 10},
      {-90, false, 1, {0, -2, 0}, {0, -1, 0}, 10}, {45, false, 1, {0, -2, 0}, {0, -1, 0}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    SetUp();  // a fresh engine for each case
    MovingImage* image = Strip(100, c.angle, 0, 10);  // speed 10: one unit per second
    engine->Step(0);
    EXPECT_EQ(image->horizontal, c.horizontal);
    EXPECT_EQ(image->side, c.side);
    ASSERT_TRUE(image->cont);
    EXPECT_EQ(image->cont->transform().position(), c.contStart);
    EXPECT_EQ(image->object().parent(), image->cont.get());
    EXPECT_EQ(image->transform().localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(image->images.size(), c.tiles);
    // The object and every tile carry the tag the screen shake looks for.
    EXPECT_EQ(engine::Object::FindObjectsWithTag("MovingImage").size(), c.tiles);
    Frames(4, 0.25f);
    EXPECT_EQ(image->cont->transform().position(), c.afterOneSecond);
  }
}

TEST_F(MovingImageTest, TileCountAndSpacing) {
  struct Case {
    int pixels, screenWidth, angle;
    float spacing;  // pixels, as in scene data
    std::size_t tiles;
    float secondTileX;  // local x of the first copy
  };
  const Case cases[] = {
      // (2 × 512 + 1920) × 1.5 = 4416 pixels: 8 tiles give 4096, 9 give 4608.
      {512, 1920, 0, 0, 9, 5.12f},
      // 50 pixels of spacing is half a unit: a gap toward +x, an overlap toward -x.
      {100, 1024, 0, 50, 14, 1.5f},
      {100, 1024, 180, 50, 14, -0.5f},
      // A tile that adds no length leaves the strip at one tile instead of filling forever.
      {100, 1024, 0, -100, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixels * 1000 + c.angle);
    SetUp();  // a fresh engine for each case
    engine->screen().width = c.screenWidth;
    MovingImage* image = Strip(c.pixels, c.angle, c.spacing, 0);
    EXPECT_FLOAT_EQ(image->spacing, c.spacing / 100);  // world units from creation on
    engine->Step(0);
    ASSERT_EQ(image->images.size(), c.tiles);
    if (c.tiles > 1) {
      EXPECT_NEAR(image->images[1]->transform().localPosition().x, c.secondTileX, 1e-5f);
      EXPECT_EQ(image->images[1]->transform().localScale(), engine::Vector3(1, 1, 1));
    }
  }
}

// Tiles that pass 2 tile widths beyond the screen's edge jump the strip's length back, so the strip
// stays one unbroken row of tiles while it scrolls.
TEST_F(MovingImageTest, TilesLeavingTheScreenWrapToTheOtherEnd) {
  for (int angle : {0, 180}) {
    SCOPED_TRACE(angle);
    SetUp();  // a fresh engine for each case
    MovingImage* image = Strip(100, angle, 0, 20);  // 2 units per second
    const float sign = angle == 0 ? 1.0f : -1.0f;
    // 19 tiles from the shifted start 2 × sign; on the first step tile 8 (at 10 × sign) is past the
    // edge (screen x 1224 is world 7.12; -200 is -7.12) and jumps 19 units back.
    engine->Step(0);
    ASSERT_EQ(image->images.size(), 19u);
    EXPECT_NEAR(image->images[8]->transform().position().x, -9 * sign, 1e-4f);
    for (int frame = 0; frame < 40; ++frame) {
      const std::vector<float> xs = TileXs(*image);
      for (std::size_t i = 1; i < xs.size(); ++i) ASSERT_NEAR(xs[i] - xs[i - 1], 1.0f, 1e-3f) << frame;
      if (angle == 0)
        ASSERT_LE(xs.back(), 7.12f + 1e-3f) << frame;
      else
        ASSERT_GE(xs.front(), -7.12f - 1e-3f) << frame;
      Frames(1, 0.25f);
    }
    // 10 s at 2 units per second: each tile has gone round the 19-unit strip about once.
    EXPECT_NEAR(image->cont->transform().position().x, sign * 22, 1e-3f);
  }
}

TEST_F(MovingImageTest, WithoutASpriteItOnlyMovesItsContainer) {
  auto obj = engine::Object::Create("plain");
  auto* image = obj->AddComponent<MovingImage>();
  image->speed = 10;
  engine->Step(0);
  EXPECT_TRUE(image->images.empty());
  EXPECT_EQ(image->cont->transform().position(), engine::Vector3(0, 0, 0));  // no start shift
  image->AddCloneImage();
  EXPECT_TRUE(image->images.empty());
  Frames(4, 0.25f);
  EXPECT_EQ(image->cont->transform().position(), engine::Vector3(1, 0, 0));
}

}  // namespace
