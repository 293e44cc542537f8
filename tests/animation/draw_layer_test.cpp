/*
 * Paints small pictures with hand-held tools and checks the stroke texture, the progress measured
 * from it and what completion sets off. A test builds a picture and a layer over it, then calls
 * Step once before touching strokes, because the stroke texture exists only after the first frame.
 * From there it either moves a tool with HoldAt or writes strokes directly with FillStrokes, and
 * further steps render the completion image and measure it. Two measuring paths are covered,
 * chosen by whether compute shaders are reported as supported before that first step. The
 * completion tests share one helper that follows a layer from reveal to the end of its fade.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/draw_layer.h"
#include "core/saved_data.h"
#include "draw_layer_fixture.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/status_bar_controller.h"

using engine::Color32;
using engine::Vector3;

namespace {

// ---- Strokes ----

TEST_F(DrawLayerTest, StrokesAppearOnlyWhereTheToolStamped) {
  DrawLayer& layer = Layer(Reference("picture", Picture(12, 12, Opaque)));
  // At 100 pixels a unit, 0.02 units is 2 pixels. Held at (3, 6), the stamp therefore covers
  // columns 2 and 3 of rows 5 and 6.
  Vantor::Tool& pen = MakeTool(0, 0.02f);  // 2 pixels wide
  Step();
  ASSERT_TRUE(layer.strokeTexture());
  EXPECT_EQ(StrokePixels(layer), 0);
  EXPECT_FALSE(layer.cam->enabled()) << "the stroke camera renders only while a tool works";

  HoldAt(pen, 3, 6);
  Step();
  EXPECT_TRUE(layer.cam->enabled());
  EXPECT_EQ(StrokeAt(layer, 3, 6), 255) << "the first stamp of a stroke is a circle";
  // Column 6 lies beyond the circle at 3. A rectangle stamped on the first frame, with no earlier
  // point to bridge from, would show up here.
  EXPECT_EQ(StrokeAt(layer, 6, 6), 0) << "and only a circle";
  HoldAt(pen, 9, 6);
  Step();
  // The circles at 3 and 9 reach only one pixel to each side, so columns 4 to 7 can be filled only
  // by the rectangle that bridges the two points.
  for (int x = 3; x <= 8; ++x) {
    EXPECT_EQ(StrokeAt(layer, x, 5), 255) << x;
    EXPECT_EQ(StrokeAt(layer, x, 6), 255) << x;
  }
  // Rows 4 and 7 border the stroke and are left out; the rows listed must stay untouched.
  for (int y : {0, 2, 3, 8, 9, 11})
    for (int x = 0; x < 12; ++x) EXPECT_EQ(StrokeAt(layer, x, y), 0) << x << "," << y;

  // Released: the stamps leave the view and the camera stops.
  pen.active = false;
  Step();
  EXPECT_FALSE(layer.cam->enabled());
  // The stamp is reused rather than destroyed, so it is parked far from the picture, where the
  // stroke camera cannot see it.
  EXPECT_EQ(layer.circle->transform().position(), Vector3(10, 10, 10));
  EXPECT_FALSE(layer.wasDrawing);
}

// The distance is measured from the last stamp, not from the last frame. Short moves leave that
// point alone, so they add up until they pass 0.01 units.
TEST_F(DrawLayerTest, MovesOfAHundredthOfAUnitOrLessStampNothing) {
  DrawLayer& layer = Layer(Reference("picture", Picture(12, 12, Opaque)));
  Vantor::Tool& pen = MakeTool(0, 0.02f);
  Step();
  HoldAt(pen, 4, 6);
  Step();
  const Vector3 stamped = layer.circle->transform().position();
  struct Case {
    float dx;
    bool stamps;
  };
  const float x = 4;
  // The offsets are pixels from the stamp at 4, hence 0.005, 0.01 and 0.011 units. The limit
  // itself does not stamp. The last case is only 0.001 units from the case before it, and stamps
  // because the distance still counts from 4.
  for (const Case c : {Case{0.5f, false}, Case{1.0f, false}, Case{1.1f, true}}) {
    SCOPED_TRACE(c.dx);
    HoldAt(pen, x + c.dx, 6);
    Step();
    const bool moved = layer.circle->transform().position() != stamped;
    EXPECT_EQ(moved, c.stamps);
  }
  // Pixel 4 is -0.02 units from the centre, and the one accepted move adds 0.011.
  EXPECT_NEAR(layer.lastToolPos.x, -0.02f + 0.011f, 1e-6f);
}

TEST_F(DrawLayerTest, AToolOfAnotherRelationErasesWithSmallerStamps) {
  // The layer's relation is 3: a tool with the same number draws, and one with another number
  // erases.
  DrawLayer& layer = Layer(Reference("picture", Picture(12, 12, Opaque)), [](DrawLayer& l) { l.toolRelation = 3; });
  Vantor::Tool& pen = MakeTool(3, 0.04f);
  Vantor::Tool& eraser = MakeTool(5, 0.04f);
  Step();
  // Erasing shows only on strokes that are already there, so the texture starts full.
  FillStrokes(layer, 0, 0, 12, 12);
  HoldAt(eraser, 4, 6);
  Step();
  EXPECT_TRUE(layer.isErasing);
  EXPECT_EQ(layer.cam->cullingMask, engine::LayerNames::GetMask({"Erase"}));
  // The stamp picture is 128 pixels, or 1.28 units, wide. A scale of 0.04 * 100 / 128 = 0.03125
  // brings it to 0.04 units, the tool's 4 pixels; the erasing stamp is 1.1 times smaller, about
  // 3.6 pixels.
  const float drawScale = 0.04f * 100 / 128;
  EXPECT_FLOAT_EQ(layer.eraseCircle->transform().localScale().x, drawScale / 1.1f);
  EXPECT_EQ(StrokeAt(layer, 4, 6), 0);
  EXPECT_EQ(StrokeAt(layer, 0, 0), 255);
  HoldAt(eraser, 10, 6);
  Step();
  // The circles at 4 and 10 reach less than 2 pixels each, so pixel 7 is cleared by the rectangle
  // between them.
  EXPECT_EQ(StrokeAt(layer, 7, 6), 0) << "the bridge erases too";
  // The release gets a frame of its own, so the pen begins a new stroke and is the only tool at
  // work.
  eraser.active = false;
  Step();

  HoldAt(pen, 4, 6);
  Step();
  EXPECT_FALSE(layer.isErasing);
  EXPECT_EQ(layer.cam->cullingMask, engine::LayerNames::GetMask({"Draw"}));
  EXPECT_EQ(StrokeAt(layer, 4, 6), 255);
  EXPECT_FLOAT_EQ(layer.drawCircle->transform().localScale().x, drawScale);
}

TEST_F(DrawLayerTest, AMirroredPictureIsPaintedMirroredAndTheLayerStaysUpright) {
  // Opaque on the left half only.
  auto picture = Picture(12, 12, [](int x, int) { return x < 6 ? Color32(255, 0, 0, 255) : Color32(0, 0, 0, 0); });
  // A scale of -1 on x is what marks the picture as mirrored.
  engine::Object& reference = Reference("picture", picture, -1);
  DrawLayer& layer = Layer(reference);
  Step();
  EXPECT_TRUE(layer.isFlipped);
  // The mirroring moves from the transform into the pixels: the scale becomes 1 and the layer's
  // copy of the picture is flipped, so column 0 of the copy holds the transparent column 11 of the
  // source.
  EXPECT_EQ(reference.transform().localScale().x, 1);
  // 12 pixels at 100 a unit make 0.12 units, positive although the picture was mirrored.
  EXPECT_FLOAT_EQ(layer.transform().localScale().x, 0.12f);
  EXPECT_EQ(layer.refTex->GetPixel32(0, 3).a, 0);
  EXPECT_EQ(layer.refTex->GetPixel32(11, 3), Color32(255, 0, 0, 255));
  EXPECT_FALSE(reference.activeSelf()) << "the layer shows the picture now";

  // Revealed everywhere, the completion image holds the mirrored picture.
  FillStrokes(layer, 0, 0, 12, 12);
  Step();
  const auto& seen = layer.completionTexture->texels();
  EXPECT_EQ(seen.At(11, 3), Color32(255, 0, 0, 255));
  EXPECT_EQ(seen.At(0, 3).a, 0);
}

TEST_F(DrawLayerTest, ShowOnStartFillsTheWholeStrokeTextureInItsFirstTenthOfASecond) {
  DrawLayer& layer = Layer(Reference("picture", Picture(12, 12, Opaque)), [](DrawLayer& l) { l.showOnStart = true; });
  Step();
  EXPECT_TRUE(layer.dontTurnOffCamera);
  // 12 * 12 pixels: the first frame already covers the whole texture.
  EXPECT_EQ(StrokePixels(layer), 144);
  // Enough frames to pass the tenth of a second during which the camera is kept on.
  Step(7);
  EXPECT_FALSE(layer.dontTurnOffCamera);
  EXPECT_FALSE(layer.cam->enabled());
  // Compares all four channels, where StrokePixels looks only at alpha.
  for (const auto& c : layer.strokeTexture()->texels().pixels) EXPECT_EQ(c, Color32(255, 255, 255, 255));
}

// ---- Measuring and completion ----

TEST_F(DrawLayerTest, TheCpuMeasurementGoesBlockByBlockAndCompletesAtThreshold) {
  // Has to come before the first step, when the layer settles on a measuring path. TearDown
  // restores the setting, which is global.
  engine::ComputeShaderRegistry::SetSupportsComputeShaders(false);
  ActiveTemplate();
  DrawLayer& layer =
      Layer(Reference("picture", Picture(12, 12, Opaque)), [](DrawLayer& l) { l.shouldCheckIfDone = true; });
  Step();  // block 0 reads the picture's copy the completion texture starts with
  ASSERT_FALSE(layer.imageAnalyzer);
  EXPECT_EQ(layer.currentBlock, 1);
  // The 36 blocks are 2 by 2 pixels. A block counts its revealed pixels against nine tenths of its
  // size, so a full one is worth 4 / 3.6 = 1.11, more than 1.
  const float full = 4.0f / (4.0f * 0.9f);
  EXPECT_FLOAT_EQ(layer.blockProgress[0], full);

  // The left half revealed: blocks of columns 0 to 2 are full, the others empty.
  FillStrokes(layer, 0, 0, 6, 12);
  Step();  // measures block 1 on the image rendered before the fill, then renders the fill
  // One whole round: blocks 2 to 35, then 0 and 1 again, which replaces what block 1 read before
  // the fill. The next block is 2 once more.
  Step(36);
  for (int b = 0; b < 36; ++b) EXPECT_FLOAT_EQ(layer.blockProgress[b], b % 6 < 3 ? full : 0.0f) << b;
  // 18 full blocks give 20, well below the 32.4 (0.9 * 36) needed.
  EXPECT_NEAR(layer.completedProgress, 18 * full, 1e-4f);
  EXPECT_FALSE(layer.completionReached());

  // All revealed: the sum reaches 32.4 on the 30th full block.
  FillStrokes(layer, 0, 0, 12, 12);
  int frames = 0;
  while (!layer.completionReached() && frames < 40) {
    Step();
    ++frames;
  }
  EXPECT_TRUE(layer.completionReached());
  EXPECT_GE(layer.completedProgress, 32.4f);
  // 2 is where the round above started, 36 the steps of that round, and each step of the loop
  // moved on by one block.
  EXPECT_EQ(layer.currentBlock, (2 + 36 + frames) % 36);
  EXPECT_FALSE(layer.isDone) << "without autoComplete the layer is never done";
  // 10 points of the status rule are 0.1 on the bar's scale.
  EXPECT_FLOAT_EQ(Raised(), 0.1f);
  Step(30);
  EXPECT_FLOAT_EQ(Raised(), 0.1f) << "the bars rise once";
}

TEST_F(DrawLayerTest, WithinOneAndAHalfOfTheThresholdTheSumCreepsToCompletion) {
  engine::ComputeShaderRegistry::SetSupportsComputeShaders(false);
  // Blocks 31 to 35 (columns 1 to 5 of the top row) hold the only opaque pixels: the 31 empty blocks
  // count 1 each, the opaque ones stay undrawn.
  auto picture =
      Picture(12, 12, [](int x, int y) { return y >= 10 && x >= 2 ? Color32(9, 9, 9, 255) : Color32(0, 0, 0, 0); });
  DrawLayer& layer = Layer(Reference("picture", picture), [](DrawLayer& l) { l.shouldCheckIfDone = true; });
  // Blocks 0 to 30 are measured. The sum first passes 32.4 - 1.5 = 30.9 on the 31st, and that same
  // step already adds one frame's time to it.
  Step(31);
  EXPECT_FLOAT_EQ(layer.completedProgress, 31.0f + kDt);
  int frames = 0;
  while (!layer.completionReached() && frames < 200) {
    Step();
    ++frames;
  }
  // The sum grows by 1 a second, so the way from 31 to 32.4 takes 1.4 seconds. The undrawn blocks
  // 31 to 35 add nothing meanwhile.
  EXPECT_NEAR(static_cast<float>(frames) * kDt, 1.4f, 0.03f);
}

TEST_F(DrawLayerTest, TheCountingPathSkipsItsFirstTenStepsThenMeasuresTheWholePicture) {
  DrawLayer& layer =
      Layer(Reference("picture", Picture(12, 12, Opaque)), [](DrawLayer& l) { l.shouldCheckIfDone = true; });
  Step();
  ASSERT_TRUE(layer.imageAnalyzer);
  FillStrokes(layer, 0, 0, 12, 6);
  // With the step above this makes ten, the whole wait: the counter is at 0 but nothing has been
  // measured yet.
  Step(9);
  EXPECT_EQ(layer.skipFrames, 0);
  EXPECT_EQ(layer.currentBlock, 0);
  EXPECT_EQ(layer.completedProgress, 0);
  Step();
  EXPECT_EQ(layer.currentBlock, 1);
  // Here block 0 stands for the whole picture: 72 of 144 pixels, against nine tenths of 144, give
  // about 0.56.
  EXPECT_FLOAT_EQ(layer.blockProgress[0], 72.0f / (144.0f * 0.9f)) << "half of the picture, every pixel counted";
}

// Progress here is the plain share of dark pixels, without the division by 0.9 used when
// revealing.
TEST_F(DrawLayerTest, EraseToCompleteFinishesWhenNineTenthsOfTheGridReadDark) {
  ActiveTemplate();
  DrawLayer& layer = Layer(Reference("picture", Picture(12, 12, [](int, int) { return Color32(255, 255, 255, 255); })),
                           [](DrawLayer& l) {
                             // Starts from a fully shown layer, so that there is something to
                             // erase. The picture is white so that erased pixels, and only those,
                             // read dark.
                             l.showOnStart = true;
                             l.shouldCheckIfDone = true;
                             l.eraseLayerToComplete = true;
                             l.coinValue = 7;
                           });
  // Added before the first step, so it is in place when the layer first runs; completion has to
  // switch it off.
  auto* box = layer.object().AddComponent<engine::BoxCollider2D>();
  Step(8);
  EXPECT_EQ(StrokePixels(layer), 144);
  // 129 of the grid's 144 pixels erased: below 0.9.
  auto& strokes = layer.strokeTexture()->colorBuffer();
  // 129 / 144 is 0.896. The one pixel cleared further down makes it 130 / 144, or 0.903, which
  // passes 0.9.
  for (int i = 0; i < 129; ++i) strokes.pixels[static_cast<std::size_t>(i)] = Color32(0, 0, 0, 0);
  Step(20);
  EXPECT_FALSE(layer.isDone);
  EXPECT_NEAR(layer.completedProgress, 129.0f / 144.0f, 1e-5f);
  strokes.pixels[129] = Color32(0, 0, 0, 0);
  Step(10);
  EXPECT_TRUE(layer.isDone);
  EXPECT_FALSE(layer.meshRend->enabled());
  EXPECT_FALSE(box->enabled());
  EXPECT_FLOAT_EQ(Raised(), 0.1f);
}

class DrawLayerCompletionTest : public DrawLayerTest {
 protected:
  // Reveals a whole picture and follows the layer until its fade is over (or two seconds more).
  void Complete(bool autoComplete, bool mirrored) {
    // The CPU path has no ten-step wait, and its block-by-block sum reaches the threshold within
    // the 60 frames allowed below.
    engine::ComputeShaderRegistry::SetSupportsComputeShaders(false);
    ActiveTemplate();
    auto coinsObject = engine::Object::Create("coins");
    coinsObject->SetActive(false);
    coins = coinsObject->AddComponent<Vantor::CoinSystem>();
    coins->SetCoins(0);
    // The object stays inactive, so the shared instance is set by hand; the level system is
    // handled the same way.
    Vantor::CoinSystem::instance = coins->HandleAs<Vantor::CoinSystem>();
    auto levelsObject = engine::Object::Create("levels");
    levelsObject->SetActive(false);
    Vantor::LevelUpSystem::instance =
        levelsObject->AddComponent<Vantor::LevelUpSystem>()->HandleAs<Vantor::LevelUpSystem>();

    reference = &Reference("picture", Picture(12, 12, Opaque), mirrored ? -1.0f : 1.0f);
    layer = &Layer(*reference, [&](DrawLayer& l) {
      l.shouldCheckIfDone = true;
      l.autoComplete = autoComplete;
      l.coinValue = 5;
    });
    Step();
    FillStrokes(*layer, 0, 0, 12, 12);
    for (int frames = 0; !layer->completionReached() && frames < 60; ++frames) Step();
    // A failure here leaves only Complete; the calling test still runs its own checks.
    ASSERT_TRUE(layer->completionReached());
    EXPECT_EQ(layer->playingFadeAnimation, autoComplete);
    // Coins and experience are paid at the moment of completion, while the fade is still playing,
    // and only with autoComplete.
    EXPECT_EQ(coins->Coins(), autoComplete ? 5 : 0);
    EXPECT_EQ(Kestrova::SavedData::GetInt("experience", 0), autoComplete ? 5 : 0);
    // Without autoComplete the layer is never done, so this loop runs its full 120 frames.
    for (int frames = 0; !layer->isDone && frames < 120; ++frames) Step();
    // More than a whole round of 36 blocks, so a second payment or raise from measuring the
    // finished picture again would show.
    Step(40);
    EXPECT_FLOAT_EQ(Raised(), 0.1f) << "the bars rise once";
    EXPECT_EQ(coins->Coins(), autoComplete ? 5 : 0) << "paid once";
  }

  Vantor::CoinSystem* coins = nullptr;
  engine::Object* reference = nullptr;
  DrawLayer* layer = nullptr;
};

TEST_F(DrawLayerCompletionTest, AutoCompleteFadesThePictureInPaysOnceAndIsDone) {
  Complete(true, false);
  EXPECT_TRUE(layer->isDone);
  EXPECT_FALSE(layer->playingFadeAnimation);
  EXPECT_TRUE(reference->activeSelf());
  EXPECT_EQ(
      reference->GetComponent<Vantor::PlayObj>()->AnimationSlotCompletedPercentage(Vantor::PlayObj::Event::INTERACTIVE),
      100);
  // The layer and the picture swap places: the picture was inactive while being painted and is
  // active again after the fade.
  EXPECT_FALSE(layer->meshRend->enabled()) << "the finished picture shows instead of the layer";
  EXPECT_TRUE(reference->GetComponent<engine::SpriteRenderer>()->enabled());
}

TEST_F(DrawLayerCompletionTest, AMirroredPictureShowsMirroredAgainAfterItsFade) {
  Complete(true, true);
  EXPECT_TRUE(layer->isDone);
  // During painting the scale was set to 1; the original -1 has to come back once the picture
  // itself is visible.
  EXPECT_EQ(reference->transform().localScale().x, -1.0f);
}

TEST_F(DrawLayerCompletionTest, WithoutAutoCompleteTheLayerRaisesTheBarsOnceAndIsNeverDone) {
  Complete(false, false);
  EXPECT_FALSE(layer->isDone);
  // With no fade to hand over to the picture, the layer goes on showing it.
  EXPECT_FALSE(reference->activeSelf());
}

// ---- Whole layers, inert layers and the marker ----

TEST_F(DrawLayerTest, EraseWholeLayerClearsOnlyItsOwnStrokes) {
  DrawLayer& first = Layer(Reference("first", Picture(12, 12, Opaque)));
  DrawLayer& second = Layer(Reference("second", Picture(12, 12, Opaque)));
  Step();
  FillStrokes(first, 0, 0, 12, 12);
  FillStrokes(second, 0, 0, 12, 12);
  first.EraseWholeLayer();
  // No step in between: the clearing takes effect within the call.
  EXPECT_EQ(StrokePixels(first), 0);
  EXPECT_EQ(StrokePixels(second), 144);
}

TEST_F(DrawLayerTest, ALayerWithoutItsPictureStaysInertAndSaysSoOnce) {
  struct Case {
    const char* name;
    bool reference;
    bool playObj;
    const char* logged;
  };
  for (const Case c : {Case{"no reference", false, false, "no reference sprite"},
                       Case{"no play object", true, false, "has no PlayObj"}}) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the count below covers one layer only.
    logged.clear();
    auto o = engine::Object::Create(std::string("inert_") + c.name);
    o->SetActive(false);
    auto* layer = o->AddComponent<DrawLayer>();
    if (c.reference) {
      auto picture = engine::Object::Create("bare");
      // Has a renderer but no play object, which the second case needs.
      picture->AddComponent<engine::SpriteRenderer>();
      layer->referenceSprite = picture;
    }
    o->SetActive(true);
    Vantor::Tool& pen = MakeTool(0, 0.02f);
    Step();
    HoldAt(pen, 6, 6);
    Step(5);
    // Calls from outside must also return normally on a layer that never set itself up.
    layer->PlayDrawEffect();
    layer->StopDrawEffect();
    layer->EraseWholeLayer();
    int lines = 0;
    for (const auto& line : logged)
      if (line.find("DrawLayer.OnFirstFrame") != std::string::npos) {
        ++lines;
        EXPECT_NE(line.find(c.logged), std::string::npos) << line;
      }
    // Six frames have passed, yet the message appears once: the setup is not tried again on each
    // frame.
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(layer->strokeTexture());
    // The pen outlives its case, so it is released before the next layer is built.
    pen.active = false;
  }
}

TEST_F(DrawLayerTest, TheDrawEffectLoopsThePicturesInteractiveParticlesUntilStopped) {
  engine::Object& reference = Reference("picture", Picture(12, 12, Opaque));
  GiveParticles(reference);
  DrawLayer& layer = Layer(reference);
  Step();
  layer.PlayDrawEffect();
  EXPECT_TRUE(Sparkling(reference, Vantor::PlayObj::Event::INTERACTIVE));
  layer.PlayDrawEffect();
  EXPECT_TRUE(Sparkling(reference, Vantor::PlayObj::Event::INTERACTIVE));
  // One stop is enough after two starts: starts are not counted.
  layer.StopDrawEffect();
  EXPECT_FALSE(Sparkling(reference, Vantor::PlayObj::Event::INTERACTIVE));
}

TEST_F(DrawLayerTest, TheDrawMarkerHidesTheStampLayersFromTheMainCamera) {
  camera->cullingMask = -1;
  auto marker = engine::Object::Create("draw");
  marker->AddComponent<Draw>()->Initialise(true);
  Step();
  // From a mask with all bits set, bits 9 and 10 are removed (0x600) and the others stay.
  EXPECT_EQ(camera->cullingMask, ~0x600);
}

}  // namespace
