#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "animation/scripted_animations/scripted_animation.h"
#include "engine/engine_fixture.h"
#include "engine/math/rect.h"
#include "engine/object.h"
#include "engine/random_source.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"

namespace Kestrova::ScriptedAnimations {

// Frames of 1/64 s, and a sprite object of 2 x 1 world units standing at (3, 4).
class KindTest : public EngineTest {
 protected:
  static constexpr float kDt = 1.0f / 64.0f;

  void SetUp() override {
    EngineTest::SetUp();
    engine->random().Seed(11);
    auto o = engine::Object::Create("obj");
    obj = o.get();
    obj->transform().SetPosition(engine::Vector3(3, 4, 0));
    sprite = obj->AddComponent<engine::SpriteRenderer>();
    auto texture = std::make_shared<engine::Texture2D>(2, 1);
    sprite->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 2, 1), engine::Vector2(0.5f, 0.5f), 1.0f);
  }

  // The kind by keyword, with a speed equal to its modifier so that its progress runs at 1 per second.
  static std::shared_ptr<ScriptedAnimation> Kind(const std::string& keyword) {
    auto a = ScriptedAnimation::Create(ScriptedAnimation::ShortClassName(keyword));
    if (a) a->SetSpeed(a->speedModifier());
    return a;
  }

  // Binds, starts holding the last frame, and steps for `seconds`.
  void Run(ScriptedAnimation& a, float seconds) {
    a.Init(obj->handle(), sprite->HandleAs<engine::Renderer>());
    a.StartPlayback(true);
    Step(a, seconds);
  }
  static void Step(ScriptedAnimation& a, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) a.Animate(kDt, false);
  }

  engine::Object* obj = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
};

}  // namespace Kestrova::ScriptedAnimations
