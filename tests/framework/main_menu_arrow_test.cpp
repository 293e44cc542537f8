#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/pointer/pointer_events.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"
#include "framework/main_menu_arrow.h"
#include "framework/play_obj.h"
#include "framework_fixture.h"
#include "templates/play/template25.h"

using engine::Object;
using engine::Vector3;
using Vantor::GameManager;
using Vantor::MainMenuArrow;
using Vantor::PlayObj;
using Vantor::Template25;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Without a "bg" the map holds its camera at x 0.
constexpr float kCameraX = 0;

// The map template, noting every target the arrows ask it to scroll to.
class RecordingMap : public Template25 {
  ENGINE_CLASS(RecordingMap, Template25)

 public:
  std::vector<float> scrollTargets;
  void ScrollMapTo(float xPos) override {
    scrollTargets.push_back(xPos);
    Template25::ScrollMapTo(xPos);
  }
};

// A map camera carrying the map template, on a 2400 x 1080 screen whose design area has 480-pixel
// borders (4.44 world units at 108 pixels a unit).
class MainMenuArrowTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    engine->screen().width = 2400;
    engine->screen().height = 1080;
    GameManager::SetSize(2400, 1080);
    auto cam = Object::Create("camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(Vector3(kCameraX, 0, -10));
    camera = cam->AddComponent<engine::Camera>();
    map = cam->AddComponent<RecordingMap>();
    engine->GetModule<engine::PointerEvents>();
    auto texture = std::make_shared<engine::Texture2D>(100, 100);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) texture->SetPixel32(x, y, engine::Color32(255, 255, 255, 255));
    square = engine::Sprite::Create(texture, engine::Rect(0, 0, 100, 100));  // one world unit
  }

  // An arrow with a play object standing at local x `x`; `arrowFirst` puts the arrow before the
  // play object on the object.
  MainMenuArrow& Arrow(const std::string& name, float x, bool arrowFirst = false, Object* parent = nullptr) {
    auto o = Object::Create(name, parent);
    o->transform().SetLocalPosition(Vector3(x, 1.5f, 3));
    o->AddComponent<engine::SpriteRenderer>()->sprite = square;
    MainMenuArrow* arrow = arrowFirst ? o->AddComponent<MainMenuArrow>() : nullptr;
    if (!parent) o->AddComponent<PlayObj>();
    if (!arrow) arrow = o->AddComponent<MainMenuArrow>();
    return *arrow;
  }

  void PressOn(const Object& o) {
    const Vector3 at = camera->WorldToScreenPoint(o.transform().position());
    engine->input().SetPointer(0, at.x, at.y, true);
  }
  void Lift(float x, float y) { engine->input().SetPointer(0, x, y, false); }

  float LastTarget() const { return map->scrollTargets.empty() ? -1000 : map->scrollTargets.back(); }

  engine::Camera* camera = nullptr;
  RecordingMap* map = nullptr;
  std::shared_ptr<engine::Sprite> square;
};

TEST_F(MainMenuArrowTest, ArrowsStandAtTheMapsSidesAlignedToTheScreenEdges) {
  struct Case {
    float localX;
    bool arrowFirst;  // the arrow's first frame runs before its play object's
    bool left;
    float x;
  };
  const float side = 4.57f + 480.0f / 108.0f;
  for (const Case c : {Case{3, false, false, kCameraX + side}, Case{-3, false, true, kCameraX - side},
                       Case{3, true, false, kCameraX + side}, Case{-3, true, true, kCameraX - side}}) {
    MainMenuArrow& arrow = Arrow("arrow", c.localX, c.arrowFirst);
    Frames(2, kDt);
    EXPECT_EQ(arrow.leftButton, c.left) << c.localX << " " << c.arrowFirst;
    const Vector3 at = arrow.transform().position();
    EXPECT_NEAR(at.x, c.x, 1e-3f) << c.localX << " " << c.arrowFirst;
    EXPECT_FLOAT_EQ(at.y, 0);
    EXPECT_FLOAT_EQ(at.z, 3);
    engine::RemoveImmediate(&arrow.object());
  }
}

TEST_F(MainMenuArrowTest, HeldRightArrowRunsAheadFasterTheLongerItIsHeld) {
  MainMenuArrow& arrow = Arrow("arrow_right", 3);
  Frames(1, kDt);
  EXPECT_FLOAT_EQ(arrow.scrollRight, 7);
  EXPECT_FLOAT_EQ(arrow.scrollLeft, -7);

  map->dragging = true;
  PressOn(arrow.object());
  Frames(120, kDt);  // 2 s held
  EXPECT_TRUE(arrow.moving);
  EXPECT_EQ(map->scrollTargets.size(), 120u);
  EXPECT_NEAR(LastTarget(), kCameraX + 17, 1e-3f);
  EXPECT_FALSE(map->dragging);

  // Lifted over the arrow: the next hold starts again 7 units ahead.
  const Vector3 at = camera->WorldToScreenPoint(arrow.transform().position());
  Lift(at.x, at.y);
  Frames(1, kDt);
  EXPECT_FALSE(arrow.moving);
  EXPECT_FLOAT_EQ(arrow.scrollRight, 7);
  PressOn(arrow.object());
  Frames(1, kDt);
  EXPECT_NEAR(LastTarget(), kCameraX + 7 + 5 * kDt, 1e-4f);

  // Lifted away from the arrow, the hold ends just the same.
  Frames(59, kDt);
  Lift(10, 10);
  Frames(1, kDt);
  EXPECT_FALSE(arrow.moving);
  const std::size_t asked = map->scrollTargets.size();
  Frames(5, kDt);
  EXPECT_EQ(map->scrollTargets.size(), asked);
  PressOn(arrow.object());
  Frames(1, kDt);
  EXPECT_NEAR(LastTarget(), kCameraX + 7 + 5 * kDt, 1e-4f);
}

TEST_F(MainMenuArrowTest, ExtensionScrollsTheWayOfItsParentArrow) {
  MainMenuArrow& left = Arrow("arrow_left", -3);
  MainMenuArrow& extension = Arrow("arrow_left_area", 1.5f, false, &left.object());
  extension.isBtnExtension = true;
  Frames(1, kDt);
  EXPECT_TRUE(extension.leftButton);
  // An extension keeps its place beside its parent.
  EXPECT_NEAR(extension.transform().position().x, left.transform().position().x + 1.5f, 1e-4f);

  PressOn(extension.object());
  Frames(60, kDt);
  EXPECT_TRUE(extension.moving);
  EXPECT_FALSE(left.moving);
  EXPECT_NEAR(LastTarget(), kCameraX - 12, 1e-3f);
}

TEST_F(MainMenuArrowTest, HiddenWhereTheMapCannotScroll) {
  map->scrollable = false;
  MainMenuArrow& fixed = Arrow("arrow_right", 3);
  Frames(1, kDt);
  EXPECT_FALSE(fixed.object().activeSelf());

  // A scene without a map template has nothing to scroll either.
  engine::RemoveImmediate(map);
  MainMenuArrow& orphan = Arrow("arrow_left", -3);
  Frames(1, kDt);
  EXPECT_FALSE(orphan.object().activeSelf());
}

}  // namespace
