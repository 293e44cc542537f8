/*
 * Exercises a ToolGroupController over layers whose textures the tests fill by hand, so that
 * erasing, measuring and copying can be read from pixels. Tests with a controller build the layers
 * first, then the tools that point at them, then the controller, and run a frame before checking
 * it. A change of group comes from a simulated drag or a direct call of ClearAllLayers. It hides
 * the next button, which the timed measurement of the painted share can show again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/persistant_draw_materials.h"
#include "core/saved_data.h"
#include "engine/render/render_texture.h"
#include "tool_fixture.h"

using engine::Color32;
using engine::Vector3;
using Vantor::PlayObj;
using Vantor::Tool;
using Vantor::ToolGroupController;

namespace {

constexpr int kSide = 100;  // completion images of 100 × 100 = 10,000 pixels

class ToolGroupTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    engine::Object& next = Item("btn_next", Vector3(0, -4.5f, 0));
    nextButton = next.GetComponent<PlayObj>();
  }
  // A drawing layer with a 2 × 2 collider and a completion camera that keeps what its target holds.
  DrawLayer& Layer(const std::string& name, Vector3 at) {
    auto o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetSize(engine::Vector2(2, 2));
    auto* layer = o->AddComponent<DrawLayer>();
    layer->boxCollider = box->HandleAs<engine::BoxCollider2D>();
    // Both child cameras are made alike, and each handle is stored through the pointer in its
    // pair. The completion target is the one measured, the stroke target the one erased.
    for (auto [camName, slot] : {std::pair{"completion", &layer->completionCamera}, std::pair{"stroke", &layer->cam}}) {
      auto c = engine::Object::Create(name + "_" + camName, o.get());
      auto* cam = c->AddComponent<engine::Camera>();
      // Nothing is cleared and the empty mask draws no object, so rendering such a camera keeps
      // the pixels a test put into its target.
      cam->clearFlags = engine::CameraClearFlags::Nothing;
      cam->cullingMask = 0;
      cam->SetTargetTexture(std::make_shared<engine::RenderTexture>(kSide, kSide));
      cam->SetEnabled(false);
      *slot = cam->HandleAs<engine::Camera>();
    }
    return *layer;
  }
  Tool& MakeTool(const std::string& name, Vector3 at, int group, DrawLayer* layer) {
    auto o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<PlayObj>();
    auto* tool = o->AddComponent<Tool>();
    tool->toolGroup = group;
    if (layer) tool->relatedLayer = layer->HandleAs<DrawLayer>();
    return *tool;
  }
  ToolGroupController& Controller(const std::string& girl = "Mia") {
    auto o = engine::Object::Create("tool_groups");
    auto* groups = o->AddComponent<ToolGroupController>();
    groups->nextButton = nextButton->HandleAs<PlayObj>();
    groups->girlName = girl;
    return *groups;
  }
  // Paints the first `count` pixels of the layer's completion image with the red value.
  static void Paint(DrawLayer& layer, int count, std::uint8_t red) {
    auto& texels = layer.completionCamera->targetTexture()->colorBuffer();
    layer.completionCamera->targetTexture()->Clear(Color32(0, 0, 0, 255));
    // Fills row by row: 110 pixels cover row 0 and the first ten of row 1. The count must not
    // exceed 10,000.
    for (int i = 0; i < count; ++i) texels.At(i % kSide, i / kSide) = Color32(red, 0, 0, 255);
  }
  // Marks the layer's stroke texture; Erased tells whether the mark was cleared since.
  static void MarkStrokes(const DrawLayer& layer) { layer.cam->targetTexture()->Clear(Color32(255, 255, 255, 255)); }
  // A single pixel with some alpha left gives false, so a partly cleared texture does not pass as
  // erased.
  static bool Erased(const DrawLayer& layer) {
    for (const auto& c : layer.cam->targetTexture()->texels().pixels)
      if (c.a != 0) return false;
    return true;
  }
  bool NextShown() const { return nextButton->object().activeSelf(); }

  PlayObj* nextButton = nullptr;
};

TEST_F(ToolGroupTest, DrawingWithAnotherGroupErasesTheOtherGroupsAndHidesTheNextButton) {
  DrawLayer& first = Layer("layer1", Vector3(-4, 3, 0));
  DrawLayer& second = Layer("layer2", Vector3(0, 3, 0));
  DrawLayer& third = Layer("layer3", Vector3(4, 3, 0));
  MakeTool("tool1", Vector3(-4.5f, -3, 0), 1, &first);
  Tool& a = MakeTool("tool2a", Vector3(-1.5f, -3, 0), 2, &second);
  Tool& b = MakeTool("tool2b", Vector3(1.5f, -3, 0), 2, &second);
  MakeTool("tool3", Vector3(4.5f, -3, 0), 3, &third);
  ToolGroupController& groups = Controller();
  Step();
  EXPECT_EQ(ToolGroupController::instance.get(), &groups);
  EXPECT_FALSE(NextShown());
  EXPECT_EQ(groups.tools.size(), 4u);
  EXPECT_EQ(groups.activeToolGroup, -1);

  // Group 1 was painted enough.
  groups.activeToolGroup = 1;
  // Shown by hand: the first frame hid it, and the later check for a hidden button would otherwise
  // prove nothing.
  nextButton->object().SetActive(true);
  for (const DrawLayer* layer : {&first, &second, &third}) MarkStrokes(*layer);

  Grab(a.transform().position());
  MoveFinger(a.transform().position() + Vector3(0.2f, 0, 0), Vector3(0.2f, 3, 0), 4);
  Step(2);
  EXPECT_EQ(groups.activeToolGroup, 2);
  EXPECT_FALSE(NextShown());
  EXPECT_TRUE(Erased(first));
  EXPECT_FALSE(Erased(second));
  EXPECT_TRUE(Erased(third));
  EXPECT_TRUE(groups.checkRoutine.IsRunning());
  Finger(Vector3(0.2f, 3, 0), false);
  Step(40);  // back home, leaving the layer

  // A second tool of the same group changes nothing.
  nextButton->object().SetActive(true);
  // The first and third textures were wiped above and need a new mark, or Erased would be true
  // from the start.
  for (const DrawLayer* layer : {&first, &second, &third}) MarkStrokes(*layer);
  Grab(b.transform().position());
  MoveFinger(b.transform().position() + Vector3(0.2f, 0, 0), Vector3(0.2f, 3, 0), 4);
  Step(2);
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(Erased(first));
  EXPECT_FALSE(Erased(third));
  EXPECT_FALSE(Erased(second));
}

TEST_F(ToolGroupTest, NextButtonShowsOnceMoreThanOnePercentIsPainted) {
  DrawLayer& layer = Layer("layer", Vector3(0, 3, 0));
  Tool& tool = MakeTool("tool", Vector3(0, -3, 0), 2, &layer);
  ToolGroupController& groups = Controller();
  Step();
  struct Case {
    int pixels;  // of 10,000
    std::uint8_t red;
    bool shown;
  };
  // One percent of 10,000 pixels is 100; exactly 100 is not enough, 110 is. Red 25 is 0.098 of
  // full and 26 is 0.102, so the last two cases lie on either side of a tenth and test which
  // pixels count as painted.
  for (const Case c : {Case{90, 255, false}, Case{100, 255, false}, Case{110, 255, true}, Case{110, 25, false},
                       Case{110, 26, true}}) {
    Paint(layer, c.pixels, c.red);
    nextButton->object().SetActive(false);
    // From the second case on, group 2 is still active here; the reset makes the call below a
    // change of group again.
    groups.activeToolGroup = -1;
    tool.active = true;
    groups.ClearAllLayers(2, layer.HandleAs<DrawLayer>(), tool.HandleAs<Tool>());
    // 57 frames are 0.95 s and six more make 1.05 s, so the first check, due after a second, falls
    // between the two looks at the button.
    Step(57);
    EXPECT_FALSE(NextShown()) << c.pixels << " px before the first check";
    Step(6);
    EXPECT_EQ(NextShown(), c.shown) << c.pixels << " px of red " << int(c.red);
    EXPECT_TRUE(groups.checkRoutine.IsRunning());
    tool.active = false;
    // Clearing the flag does not end the routine at once; 61 frames carry it past its next check,
    // where it stops.
    Step(61);
    EXPECT_FALSE(groups.checkRoutine.IsRunning());
  }
}

TEST_F(ToolGroupTest, ReleaseMeasuresOnceMoreAndTheCheckNeverHidesTheButton) {
  DrawLayer& layer = Layer("layer", Vector3(0, 3, 0));
  Tool& tool = MakeTool("tool", Vector3(0, -3, 0), 2, &layer);
  ToolGroupController& groups = Controller();
  Step();
  Paint(layer, 0, 255);
  tool.active = true;
  groups.ClearAllLayers(2, layer.HandleAs<DrawLayer>(), tool.HandleAs<Tool>());
  Step(63);
  EXPECT_FALSE(NextShown());
  // Painted past 1 % and released half-way to the next check: the final check shows the button.
  Paint(layer, 111, 255);
  // This is frame 93, between the checks near frames 60 and 120. The button is still hidden right
  // after the release and appears by frame 126, so the last measurement waits for its turn.
  Step(30);
  tool.active = false;
  EXPECT_FALSE(NextShown());
  Step(33);
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(groups.checkRoutine.IsRunning());
  // A later check of a blank layer leaves it shown.
  Paint(layer, 0, 255);
  tool.active = true;
  groups.activeToolGroup = -1;
  groups.ClearAllLayers(2, layer.HandleAs<DrawLayer>(), tool.HandleAs<Tool>());
  EXPECT_FALSE(NextShown());  // the switch itself hides it
  // Shown by hand, so that the blank measurement in the next 63 frames has something it could
  // wrongly hide.
  nextButton->object().SetActive(true);
  Step(63);
  EXPECT_TRUE(NextShown());
}

TEST_F(ToolGroupTest, NextButtonStoresTheChoiceAndHandsTheGroupsMasksOn) {
  auto keeper = engine::Object::Create("materials");
  auto* materials = keeper->AddComponent<PersistantDrawMaterials>();
  DrawLayer& shared = Layer("shared", Vector3(0, 3, 0));
  DrawLayer& other = Layer("other", Vector3(4, 3, 0));
  MakeTool("a", Vector3(-2, -3, 0), 2, &shared);
  MakeTool("b", Vector3(0, -3, 0), 2, &shared);
  MakeTool("c", Vector3(2, -3, 0), 3, &other);
  ToolGroupController& groups = Controller("Zoe");
  Step();
  ASSERT_TRUE(nextButton->onClick);

  nextButton->onClick();
  // With no group chosen, -1 is stored. Neither click stores 99, so getting that fallback would
  // mean the key was not written.
  EXPECT_EQ(Kestrova::SavedData::GetInt("SelectedZoeFacepaint", 99), -1);
  EXPECT_TRUE(materials->combinedMasks.empty());

  groups.activeToolGroup = 2;
  nextButton->onClick();
  EXPECT_EQ(Kestrova::SavedData::GetInt("SelectedZoeFacepaint", 99), 2);
  // The group's layer (copied once for each of its two tools) makes one combined mask of its size.
  ASSERT_EQ(materials->combinedMasks.size(), 1u);
  EXPECT_EQ(materials->combinedMasks[0].rt->width(), kSide);
  EXPECT_EQ(materials->GetCombinedMask(), materials->combinedMasks[0].rt);
}

TEST_F(ToolGroupTest, CopiesAndRendersReadBackAndRestoreTheActiveTarget) {
  DrawLayer& layer = Layer("layer", Vector3(0, 3, 0));
  auto source = layer.cam->targetTexture();
  // Each texel holds its own coordinates, which fit a byte as they stop at 99. A copy with its
  // rows flipped would give 82 instead of 17 at (63, 17).
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      source->colorBuffer().At(x, y) = Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 200);
  // An unrelated target is made active first, so a copy that leaves another one active is noticed.
  auto elsewhere = std::make_shared<engine::RenderTexture>(4, 4);
  engine::RenderTexture::SetActive(elsewhere);

  // Both copies are made before the loop body first runs, one from the texture and one through its
  // camera, so the check of the active target comes after both.
  for (const auto& copy : {ToolGroupController::duplicateTexture(*source), ToolGroupController::RTImage(*layer.cam)}) {
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isReadable());
    EXPECT_EQ(copy->width(), kSide);
    EXPECT_EQ(copy->GetPixel32(0, 0), Color32(0, 0, 7, 200));
    EXPECT_EQ(copy->GetPixel32(63, 17), Color32(63, 17, 7, 200));
    EXPECT_EQ(engine::RenderTexture::active(), elsewhere);
  }
  // The active target is static and would otherwise stay set after this test.
  engine::RenderTexture::SetActive(nullptr);
}

}  // namespace
