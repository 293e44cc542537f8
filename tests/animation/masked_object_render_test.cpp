/*
 * Renders a red bar through a real camera and reads the target back, so masking is judged by the
 * pixels drawn. One test sets the fill directly on a MaskedObject, the other lets a slide
 * animation drive it through the controller. Both turn the middle pixel row into a string of eight
 * letters and compare that with the expected picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/masked_object.h"
#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/camera.h"
#include "engine/engine_fixture.h"
#include "engine/math/rect.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader_registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"

namespace {

using Kestrova::ScriptedAnimations::ScriptedAnimation;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;
constexpr float kDt = 1.0f / 64.0f;

// An 8 x 8 target seen by a camera of size 4, so one world unit is one pixel, and a red sprite of
// 8 x 2 world units across its middle.
class MaskedObjectRenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    target = std::make_shared<engine::RenderTexture>(8, 8);
    auto cameraObject = engine::Object::Create("camera");
    cameraObject->transform().SetPosition(engine::Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The orthographic size is half the visible height, so 4 shows 8 units on 8 pixels.
    camera->orthographicSize = 4;
    camera->backgroundColor = engine::Color(0, 0, 0, 1);
    camera->SetTargetTexture(target);

    auto texture = std::make_shared<engine::Texture2D>(8, 2);
    texture->filterMode = engine::FilterMode::Point;
    texture->SetPixels32(std::vector<engine::Color32>(16, engine::Color32(255, 0, 0, 255)));
    texture->Apply();
    auto o = engine::Object::Create("bar");
    obj = o.get();
    sprite = obj->AddComponent<engine::SpriteRenderer>();
    // One pixel per unit and a centred pivot make the bar span x from -4 to 4 and y from -1 to 1.
    sprite->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 8, 2), engine::Vector2(0.5f, 0.5f), 1.0f);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The registry is static, so shaders registered here would otherwise carry over into the next
    // test.
    engine::ShaderRegistry::Reset();
  }

  // The middle row: 'R' for red, '.' for background.
  std::string Row() const {
    std::string out;
    // Pixel row 4 covers world y from 0 to 1, the upper half of the bar.
    for (int x = 0; x < 8; ++x) out += target->texels().At(x, 4) == engine::Color32(255, 0, 0, 255) ? 'R' : '.';
    return out;
  }

  std::shared_ptr<engine::RenderTexture> target;
  engine::Object* obj = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(MaskedObjectRenderTest, TheFillHidesAndRevealsTheSpriteFromTheLeft) {
  Frames(1);
  EXPECT_EQ(Row(), "RRRRRRRR");
  auto* masked = obj->AddComponent<MaskedObject>();
  // Eight pixels times the fill gives the number of letters: 0.25 shows 2 and 0.5 shows 4. The
  // list goes down as well as up, so a fill that could grow but not shrink would fail.
  for (const auto& [fill, row] : std::vector<std::pair<float, std::string>>{
           {0, "........"}, {0.5f, "RRRR...."}, {0.25f, "RR......"}, {1, "RRRRRRRR"}, {0, "........"}}) {
    masked->SetRect(fill);
    Frames(1);
    EXPECT_EQ(Row(), row) << fill;
  }
}

TEST_F(MaskedObjectRenderTest, ASlideMaskedRevealsTheSpriteAndLeavesItWhole) {
  auto* controller = obj->AddComponent<ScriptedAnimationController>();
  auto slide = ScriptedAnimation::Create("Animation_slide_masked");
  slide->SetSpeed(2);  // one second
  controller->SetAnimation(ScriptedAnimation::Event::START, slide);
  controller->PlayAnimationSlot(ScriptedAnimation::Event::START);
  std::vector<std::string> rows;
  // 72 frames last 1.125 s, enough to run past the end of the slide. Rows are taken at frames 0,
  // 16, 32, 48 and 64, a quarter of the slide apart, which is two more pixels each time.
  for (int i = 0; i < 72; ++i) {
    // Animate goes before Step so that the new fill is already set when the frame is drawn.
    controller->Animate();
    engine->Step(kDt);
    if (i % 16 == 0) rows.push_back(Row());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"........", "RR......", "RRRR....", "RRRRRR..", "RRRRRRRR"}));
  // The test never adds a mask itself, so none may be left on the object after the slide.
  EXPECT_EQ(obj->GetComponent<MaskedObject>(), nullptr);
}

}  // namespace
