#pragma once

#include <string>

#include "engine/camera.h"
#include "engine/engine_fixture.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

// A phone screen (1080 × 2340 unless a test sets another) with one overlay canvas, where canvas
// units, world units and screen pixels are the same, and a main camera.
class ClubUiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetScreen(1080, 2340);
    auto cameraObject = engine::Object::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    canvas = engine::Object::Create("Canvas")->AddComponent<engine::Canvas>();
  }

  void SetScreen(int width, int height) {
    engine->screen().width = width;
    engine->screen().height = height;
    engine->screen().ResetSafeArea();
    if (canvas) canvas->UpdateRoot();
  }

  // A rectangle anchored at the canvas's lower-left corner, its centre at (x, y) in pixels.
  engine::RectTransform* Rect(const std::string& name, float x, float y, float width, float height,
                              engine::Object* parent = nullptr) {
    auto object = engine::Object::Create(name, parent ? parent : &canvas->object());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(engine::Vector2(0, 0), engine::Vector2(0, 0));
    rect->SetSizeDelta(engine::Vector2(width, height));
    rect->SetAnchoredPosition(engine::Vector2(x, y));
    return rect;
  }

  // A rectangle filling the canvas.
  engine::RectTransform* Stretched(const std::string& name) {
    auto object = engine::Object::Create(name, &canvas->object());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(engine::Vector2(0, 0), engine::Vector2(1, 1));
    rect->SetSizeDelta(engine::Vector2(0, 0));
    return rect;
  }

  // Steps frames of `dt` until `seconds` of real time have passed.
  void Run(float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine->Step(dt);
  }

  engine::Camera* camera = nullptr;
  engine::Canvas* canvas = nullptr;
};
