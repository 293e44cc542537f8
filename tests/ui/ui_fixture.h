#pragma once

#include <string>

#include "engine/engine_fixture.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

// A 200 × 100 screen with one overlay canvas (one canvas unit per pixel).
class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->screen().width = 200;
    engine->screen().height = 100;
    auto root = engine::Object::Create("Canvas");
    canvas = root->AddComponent<engine::Canvas>();
  }

  // A rectangle under `parent` (the canvas when null) anchored at min..max with the given offsets.
  engine::RectTransform* UiRect(const std::string& name, engine::Object* parent, engine::Vector2 anchorMin,
                              engine::Vector2 anchorMax, engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    auto o = engine::Object::Create(name, parent ? parent : &canvas->object());
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
    return rt;
  }
  // A raycast-target image filling x0..x1, y0..y1 of the canvas (pixels).
  engine::Image* Box(const std::string& name, float x0, float y0, float x1, float y1, engine::Object* parent = nullptr) {
    auto* rt = UiRect(name, parent, {0, 0}, {0, 0}, {x0, y0}, {x1, y1});
    return rt->object().AddComponent<engine::Image>();
  }
  void Touch(float x, float y, bool down) {
    engine->input().SetPointer(0, x, y, down);
    Frames(1);
  }

  engine::Canvas* canvas = nullptr;
};
