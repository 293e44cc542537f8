#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/engine_fixture.h"
#include "engine/math/color32.h"
#include "engine/math/rect.h"
#include "engine/object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/slicing/slicer.h"
#include "slicing/sliceable_test_layer.h"

// Scenes with cuttable pictures: a main camera (one world unit = `pixelsPerUnit` screen pixels) and
// objects made of a picture drawn by a rule, 100 pixels a unit.
class SlicingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto cam = engine::Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(engine::Vector3(0, 0, -10));
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
  }

  // A w × h picture whose pixel (x, y) has colour `paint(x, y)`.
  static std::shared_ptr<engine::Sprite> Picture(int w, int h, const std::function<engine::Color32(int, int)>& paint) {
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) texture->SetPixel32(x, y, paint(x, y));
    texture->Apply();
    return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
  }
  // Every pixel a colour of its own: red x, green y.
  static engine::Color32 Coded(int x, int y) {
    return engine::Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255);
  }

  // An object drawing `sprite`, with a slicer, a sliceable layer and a body without gravity.
  engine::slicing::Slicer* Cuttable(const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                                    const engine::Vector3& position = engine::Vector3(0, 0, 0)) {
    auto obj = engine::Object::Create(name);
    obj->transform().SetPosition(position);
    obj->AddComponent<engine::SpriteRenderer>()->sprite = std::move(sprite);
    auto* body = obj->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    obj->AddComponent<TestSliceable>();
    return obj->AddComponent<engine::slicing::Slicer>();
  }

  // The screen point of a world point.
  engine::Vector3 Screen(float x, float y) const { return camera->WorldToScreenPoint(engine::Vector3(x, y, 0)); }

  engine::Camera* camera = nullptr;
};
