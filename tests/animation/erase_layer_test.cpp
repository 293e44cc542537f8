/*
 * Scrubs small pictures clean with one tool and checks what the erasing layer stamps, measures,
 * pays and signals. Scrub builds the scene and leaves the tool released and far away; a test then
 * steps once, so the stroke texture exists, before marking pixels as erased. Marks are white
 * strokes, and they turn the matching pixels of the completion image dark. Progress advances only
 * while the tool is active, so tests that mark pixels directly must also activate the tool.
 */
#include <gtest/gtest.h>

#include <string>

#include "animation/erase_layer.h"
#include "core/saved_data.h"
#include "draw_layer_fixture.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"

using engine::Color32;
using engine::Vector3;

namespace {

// Scrubbing scenes in miniature: a picture covered by an erasing layer whose stamps are the drawing
// stamps of the "Draw" layer, a completion camera over an opaque black background, and the scene's
// tool held by hand (away from the picture unless a case moves it).
class EraseLayerTest : public DrawLayerTest {
 protected:
  EraseLayer& Scrub(engine::Object& reference, float toolScale = 0.04f) {
    eraser = &MakeTool(0, toolScale);
    // Pixel 300 is 2.94 units from the centre. HoldAt also activates the tool, which is why the
    // next line releases it.
    HoldAt(*eraser, 300, 300);  // well away from the layer and its collider
    eraser->active = false;
    auto o = engine::Object::Create("scrub_" + reference.name());
    // Inactive until its fields are set, so the layer does not start on a half-filled setup.
    o->SetActive(false);
    o->AddComponent<engine::MeshRenderer>();
    box = o->AddComponent<engine::BoxCollider2D>();
    auto* layer = o->AddComponent<EraseLayer>();
    layer->referenceSprite = reference.handle();
    layer->circleTemplate = drawCircle;
    layer->rectTemplate = drawRect;
    auto stroke = engine::Object::Create("erase_camera");
    auto* strokeCamera = stroke->AddComponent<engine::Camera>();
    // Bit 9 is the layer of the drawing stamps, which this camera renders into the strokes.
    strokeCamera->cullingMask = 1 << 9;
    layer->eraseCamera = strokeCamera->HandleAs<engine::Camera>();
    auto completion = engine::Object::Create("completion_camera");
    auto* completionCamera = completion->AddComponent<engine::Camera>();
    completionCamera->cullingMask = 1 << 8;
    // Opaque black, so that pixels no longer covered by the picture read as dark.
    completionCamera->backgroundColor = engine::Color(0, 0, 0, 1);
    layer->completionCamera = completionCamera->HandleAs<engine::Camera>();
    layer->coinValue = 4;
    o->SetActive(true);
    return *layer;
  }
  // Marks the first count pixels in storage order. Earlier marks stay, so a second call with a
  // larger count only adds the difference.
  static void Mark(const EraseLayer& layer, int count) {
    auto& texels = layer.strokeTexture()->colorBuffer();
    for (int i = 0; i < count; ++i) texels.pixels[static_cast<std::size_t>(i)] = Color32(255, 255, 255, 255);
  }
  static void MarkAt(const EraseLayer& layer, int x, int y) {
    layer.strokeTexture()->colorBuffer().At(x, y) = Color32(255, 255, 255, 255);
  }
  static std::shared_ptr<engine::Texture2D> White(int side) {
    return Picture(side, side, [](int, int) { return Color32(255, 255, 255, 255); });
  }
  int Clones(const std::string& name) const {
    int n = 0;
    // Instances carry the template's name plus "(Clone)", so the templates themselves are not
    // counted.
    for (auto* r : engine->FindComponentsOfType<engine::SpriteRenderer>()) n += r->object().name() == name + "(Clone)";
    return n;
  }

  // Both are set by Scrub and belong to the scene it built last.
  Vantor::Tool* eraser = nullptr;
  engine::BoxCollider2D* box = nullptr;
};

TEST_F(EraseLayerTest, CompletesWhenNinetyEightHundredthsOfTheGridReadDark) {
  ActiveTemplate();
  EraseLayer& layer = Scrub(Reference("picture", White(12)));
  Step();
  EXPECT_FLOAT_EQ(layer.completionTexturePixels, 144);
  eraser->active = true;
  // 0.98 * 144 is 141.12, so 141 pixels fall short and 142 are enough.
  Mark(layer, 141);  // 0.979 of the grid: one pixel short
  // Enough steps to render the marks and measure the whole grid.
  Step(12);
  EXPECT_FALSE(layer.isDone);
  EXPECT_NEAR(layer.completedProgress, 141.0f / 144.0f, 1e-5f);
  Mark(layer, 142);
  Step(10);
  EXPECT_TRUE(layer.isDone);
  EXPECT_FALSE(layer.meshRend->enabled());
  EXPECT_FALSE(box->enabled());
  // ActiveTemplate is set up so that a raise would be seen; unlike the drawing layer, this one
  // makes none.
  EXPECT_FLOAT_EQ(Raised(), 0.0f) << "the status bars are not touched";
}

TEST_F(EraseLayerTest, AGridOfWholeBlocksNeverMeasuresTheLastRowAndColumn) {
  EraseLayer& layer = Scrub(Reference("picture", White(10)));
  Step();
  // Of the 10 by 10 pixels the grid covers 9 by 9; row 9 and column 9 are left over.
  EXPECT_FLOAT_EQ(layer.completionTexturePixels, 81);
  eraser->active = true;
  for (int i = 0; i < 10; ++i) {
    MarkAt(layer, 9, i);
    MarkAt(layer, i, 9);
  }
  Step(12);
  // The 19 marked pixels all lie outside the grid, so they count for nothing, and below the
  // picture completes without needing them.
  EXPECT_EQ(layer.completedProgress, 0);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) MarkAt(layer, x, y);
  Step(12);
  EXPECT_TRUE(layer.isDone);
  EXPECT_FLOAT_EQ(layer.completedProgress, 1.0f);
}

TEST_F(EraseLayerTest, MeasuresOnlyWhileTheToolWorks) {
  EraseLayer& layer = Scrub(Reference("picture", White(12)));
  Step();
  Mark(layer, 144);
  // All pixels are marked, but the tool is released: no block is measured and the layer cannot
  // complete.
  Step(12);
  EXPECT_EQ(layer.currentBlock, 0);
  EXPECT_FALSE(layer.isDone);
  eraser->active = true;
  Step(3);
  // One block a step, beginning with the first step in which the tool works.
  EXPECT_EQ(layer.currentBlock, 3);
}

TEST_F(EraseLayerTest, StampsLiveATenthOfASecondAndPaysOnceOnCompletion) {
  auto coinsObject = engine::Object::Create("coins");
  coinsObject->SetActive(false);
  auto* coins = coinsObject->AddComponent<Vantor::CoinSystem>();
  coins->SetCoins(0);
  Vantor::CoinSystem::instance = coins->HandleAs<Vantor::CoinSystem>();
  // No level system is set up here, only coins, so completion must cope with the missing instance.
  EraseLayer& layer = Scrub(Reference("picture", White(12)), 0.2f);
  Step();
  EXPECT_FLOAT_EQ(layer.eraseSize, 0.2f * 64);
  HoldAt(*eraser, 3, 6);
  Step();
  EXPECT_EQ(Clones("draw_circle"), 1);
  EXPECT_EQ(Clones("draw_rect"), 0) << "a stroke starts with a circle only";
  EXPECT_GT(layer.strokeTexture()->texels().At(3, 6).a, 0);
  HoldAt(*eraser, 9, 6);
  Step();
  // The first circle is one frame old and still alive; the move adds a second circle and the
  // rectangle between them.
  EXPECT_EQ(Clones("draw_circle"), 2);
  EXPECT_EQ(Clones("draw_rect"), 1);
  // About a tenth of a second. The tool is still active but does not move, so no new stamps
  // replace those that expire.
  Step(6);
  EXPECT_EQ(Clones("draw_circle"), 0);
  EXPECT_EQ(Clones("draw_rect"), 0);
  // Scrubbed everywhere: done, paid once.
  Mark(layer, 144);
  Step(12);
  EXPECT_TRUE(layer.isDone);
  EXPECT_EQ(coins->Coins(), 4);
  EXPECT_EQ(Kestrova::SavedData::GetInt("experience", 0), 0) << "no level bar in this scene";
  // The tool keeps working on a finished layer, which must not pay again.
  Step(12);
  EXPECT_EQ(coins->Coins(), 4);
}

TEST_F(EraseLayerTest, AMirroredPictureIsErasedMirroredAndTheLayerTurnsUpright) {
  auto picture = Picture(12, 12, [](int x, int) { return x < 6 ? Color32(255, 0, 0, 255) : Color32(0, 0, 0, 0); });
  engine::Object& reference = Reference("picture", picture, -1);
  EraseLayer& layer = Scrub(reference);
  // The completion image is rendered although the tool is released; only measuring waits for it.
  Step(2);
  EXPECT_FLOAT_EQ(layer.transform().localScale().x, 0.12f);
  const auto& seen = layer.completionTexture->texels();
  EXPECT_EQ(seen.At(11, 3), Color32(255, 0, 0, 255));
  // Alpha is 255 because this completion camera clears to opaque black, whereas the drawing
  // layer's clears to transparent.
  EXPECT_EQ(seen.At(0, 3), Color32(0, 0, 0, 255)) << "the dark background";
}

TEST_F(EraseLayerTest, WithoutAToolOrAPictureTheLayerStaysInertAndSaysSoOnce) {
  auto o = engine::Object::Create("scrub");
  o->SetActive(false);
  // Built without Scrub, so the scene has a picture but no tool.
  auto* layer = o->AddComponent<EraseLayer>();
  layer->referenceSprite = Reference("picture", White(12)).handle();
  o->SetActive(true);
  Step(5);
  int lines = 0;
  for (const auto& line : logged)
    if (line.find("EraseLayer.OnFirstFrame") != std::string::npos) {
      ++lines;
      EXPECT_NE(line.find("no Tool"), std::string::npos) << line;
    }
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(layer->strokeTexture());
  // On an inert layer the call just has to return; there are no strokes for it to work on.
  layer->Interacting();
}

TEST_F(EraseLayerTest, TheToolEnteringRaisesOnEraseLeavingAndCompletingStopIt) {
  using Event = Vantor::PlayObj::Event;
  engine::Object& reference = Reference("picture", White(12));
  GiveParticles(reference);
  EraseLayer& layer = Scrub(reference);
  Step(2);
  HoldAt(*eraser, 6, 6);
  Step(2);
  EXPECT_TRUE(Sparkling(reference, Event::ON_ERASE));
  HoldAt(*eraser, 300, 300);
  // The tool is still active, so it is its leaving the picture, not a release, that stops the
  // particles.
  Step(2);
  EXPECT_FALSE(Sparkling(reference, Event::ON_ERASE));
  HoldAt(*eraser, 6, 6);
  Step(2);
  // Makes sure they run again, so that the last check can only mean completion stopped them.
  ASSERT_TRUE(Sparkling(reference, Event::ON_ERASE));
  // The tool stays on the picture and active, which keeps the measuring going until the layer is
  // done.
  Mark(layer, 144);
  Step(12);
  EXPECT_TRUE(layer.isDone);
  EXPECT_FALSE(Sparkling(reference, Event::ON_ERASE));
}

TEST_F(EraseLayerTest, TheEraseMarkerHidesTheStampLayerFromTheMainCamera) {
  camera->cullingMask = -1;
  engine::Object::Create("erase")->AddComponent<Erase>()->Initialise();
  Step();
  // Only bit 9 is removed (0x200), where the drawing marker removes bits 9 and 10.
  EXPECT_EQ(camera->cullingMask, ~0x200);
}

}  // namespace
