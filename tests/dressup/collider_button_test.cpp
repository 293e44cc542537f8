#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine_fixture.h"
#include "engine/input.h"
#include "engine/physics/box_collider_2d.h"
#include "templates/dressup/button.h"
#include "templates/dressup/scroll_view_item.h"

namespace {

// A stand-in cell: records its clicks into the test's list.
class RecordingCell : public Vantor::ScrollViewItem {
 public:
  std::vector<std::string>* calls = nullptr;
  void OnClick() override { calls->push_back("cell"); }
};

class ColliderButtonTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto camera = engine::Object::Create("camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(engine::Vector3(0, 0, -10));
    camera->AddComponent<engine::Camera>()->orthographicSize = 5;
  }

  Vantor::Button& MakeButton(const std::string& name, float x) {
    engine::Object& o = *engine::Object::Create(name);
    o.transform().SetPosition(engine::Vector3(x, 0, 0));
    o.AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(1, 1));
    return *o.AddComponent<Vantor::Button>();
  }

  // A tap at world (x, 0) on the 1024 × 768 screen (76.8 pixels a unit).
  void Tap(float x) {
    engine->input().SetPointer(0, 512 + 76.8f * x, 384, true);
    Frames(1);
    engine->input().SetPointer(0, 512 + 76.8f * x, 384, false);
    Frames(1);
  }

  std::vector<std::string> calls;
};

// A press on its own collider is the cell's press and runs onClick, then the click pulse; the cell
// picks once, on the release. A press on another collider runs nothing; with enabledClick off only
// the cell's pick runs.
TEST_F(ColliderButtonTest, AnswersOnlyItsOwnColliderCellFirst) {
  Vantor::Button& button = MakeButton("cell_bg", -2);
  Vantor::Button& other = MakeButton("other", 2);
  auto* cell = button.object().AddComponent<RecordingCell>();
  cell->calls = &calls;
  button.AttachItem(*cell);
  button.onClick = [&] {
    calls.push_back("onClick");
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1);  // the pulse comes after
  };
  other.onClick = [&] { calls.push_back("other"); };
  Frames(1);

  engine->input().SetPointer(0, 512 - 76.8f * 2, 384, true);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"onClick"}));
  EXPECT_TRUE(cell->pressed());
  engine->input().SetPointer(0, 512 - 76.8f * 2, 384, false);
  Frames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"onClick", "cell"}));
  Frames(2);
  EXPECT_LT(button.transform().localScale().x, 1);  // pulsing in
  Tap(0);                                           // between the two
  EXPECT_EQ(calls.size(), 2u);

  calls.clear();
  button.enabledClick = false;
  Frames(60);
  Tap(-2);
  EXPECT_EQ(calls, (std::vector<std::string>{"cell"}));
}

// Each pulse step (0.015 s apart) adds ±0.025 × smoothstep(i): hovering i = 0 … 0.6 grows it by
// 0.0462; the click pulse runs i = 0 … 1.2 down (−0.1875) and the same back up.
TEST_F(ColliderButtonTest, PulsesBySmoothSteps) {
  Vantor::Button& button = MakeButton("b", 0);
  Frames(1);
  button.OnColliderHoverBegin();
  Frames(20, 0.02f);
  EXPECT_NEAR(button.transform().localScale().x, 1.0462f, 1e-5f);
  EXPECT_NEAR(button.transform().localScale().z, 1.0462f, 1e-5f);
  button.OnColliderHoverEnd();
  Frames(20, 0.02f);
  EXPECT_NEAR(button.transform().localScale().x, 1, 1e-5f);

  button.ForcePulsate();
  float lowest = 1;
  for (int i = 0; i < 40; ++i) {
    Frames(1, 0.02f);
    lowest = std::min(lowest, button.transform().localScale().y);
  }
  EXPECT_NEAR(lowest, 1 - 0.1875f, 1e-5f);
  EXPECT_NEAR(button.transform().localScale().y, 1, 1e-5f);

  // Without enabledClick hovering does nothing.
  button.enabledClick = false;
  button.OnColliderHoverBegin();
  Frames(20, 0.02f);
  EXPECT_NEAR(button.transform().localScale().x, 1, 1e-5f);
}

}  // namespace
