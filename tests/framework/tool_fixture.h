#pragma once

#include <string>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/pointer/pointer_events.h"
#include "engine/transform.h"
#include "framework/movable_tool.h"
#include "framework/play_obj.h"
#include "framework/tool.h"
#include "framework/tool_group_controller.h"
#include "framework/tool_sounds_controller.h"
#include "saved_state_fixture.h"

// A scene with a main camera at z -10 (orthographic size 5 over a 1024 × 768 screen) and the pointer
// system, with the statics of the tools reset. Frames run at a fixed 1/60 s.
class ToolTest : public SavedStateTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    SavedStateTest::SetUp();
    engine->screen().width = 1024;
    engine->screen().height = 768;
    auto cam = engine::Object::Create("camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(engine::Vector3(0, 0, -10));
    camera = cam->AddComponent<engine::Camera>();
    engine->GetModule<engine::PointerEvents>();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) GameFrame(kDt);
  }

  // A play object with a box collider (size 1) at a world point.
  engine::Object& Item(const std::string& name, engine::Vector3 at) {
    auto o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<Vantor::PlayObj>();
    o->AddComponent<engine::BoxCollider2D>();
    return *o;
  }

  engine::Vector3 Screen(engine::Vector3 world) const { return camera->WorldToScreenPoint(world); }
  // The finger down (or lifted) over a world point; takes effect at the next frame.
  void Finger(engine::Vector3 world, bool down) {
    const engine::Vector3 s = Screen(world);
    engine->input().SetPointer(0, s.x, s.y, down);
  }
  // Presses at `from` and nudges the finger past the drag threshold (0.2 units to the right), so the
  // drag begins with the pointer 0.2 right of where it was pressed; keeps holding.
  void Grab(engine::Vector3 from) {
    Finger(from, true);
    Step();
    Finger(from + engine::Vector3(0.2f, 0, 0), true);
    Step();
  }
  // Moves the held finger in equal steps, one a frame.
  void MoveFinger(engine::Vector3 from, engine::Vector3 to, int steps) {
    for (int i = 1; i <= steps; ++i) {
      Finger(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), true);
      Step();
    }
  }

  engine::Camera* camera = nullptr;
};
