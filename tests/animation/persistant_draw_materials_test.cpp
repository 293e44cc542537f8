/*
 * Checks how PersistantDrawMaterials carries the strokes of draw layers from one scene to the next
 * and how it merges masks. The tests load small empty scenes, build layers and a materials object
 * in them by hand, and step frames to let the hand-over between the old and the new instance
 * happen. Saved strokes are matched to layers by their relation number, and results are read as
 * counts of stroked pixels and as collected log lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/persistant_draw_materials.h"
#include "draw_layer_fixture.h"
#include "engine/render/material.h"
#include "engine/scene_manager.h"

using engine::Color32;

namespace {

class PersistantDrawMaterialsTest : public DrawLayerTest {
 protected:
  void SetUp() override {
    DrawLayerTest::SetUp();
    // Keeps only plain log messages that start with "materials ", so that other output cannot
    // disturb the comparisons of `lines`.
    engine->log().AddListener([this](engine::LogType type, const std::string& message, const std::string&) {
      if (type == engine::LogType::Log && message.rfind("materials ", 0) == 0) lines.push_back(message);
    });
    for (const char* name : {"First", "Second", "Clear"}) WriteScene(name, "[]");
  }
  // The step lets the scene change take place before the stamps are made, so they are made with
  // the new scene in place.
  void Load(const std::string& scene) {
    engine->scenes().LoadScene(scene);
    Step();
    MakeStamps();
  }
  // The object stays inactive while the component is added and filled in, so it is activated with
  // its `clearScenes` already set. The reference is valid only while the engine keeps the
  // component; tests that outlive it take a handle.
  PersistantDrawMaterials& Materials(std::vector<std::string> clearScenes = {}) {
    auto o = engine::Object::Create("materials");
    o->SetActive(false);
    auto* materials = o->AddComponent<PersistantDrawMaterials>();
    materials->clearScenes = std::move(clearScenes);
    o->SetActive(true);
    return *materials;
  }
  // The picture is 12 × 12 and opaque, so a fully visible layer counts 144 stroked pixels.
  DrawLayer& LayerOf(const std::string& name, int relation, bool showOnStart = false) {
    return Layer(Reference(name, Picture(12, 12, Opaque)), [&](DrawLayer& l) {
      l.toolRelation = relation;
      l.showOnStart = showOnStart;
    });
  }
  static int Stroked(const DrawLayer& layer) { return StrokePixels(layer); }

  std::vector<std::string> lines;
};

TEST_F(PersistantDrawMaterialsTest, StrokesCrossOneSceneChangeIntoLayersOfTheSameRelation) {
  Load("First");
  DrawLayer& one = LayerOf("one", 1);
  DrawLayer& two = LayerOf("two", 2);
  LayerOf("shown", 3, true);
  PersistantDrawMaterials& first = Materials({"Clear"});
  Step(10);
  FillStrokes(one, 0, 0, 3, 12);  // 36 pixels
  FillStrokes(two, 0, 0, 6, 12);  // 72 pixels
  first.SaveMaterials();
  // Three layers exist but two are saved: the one shown on start is left out.
  EXPECT_EQ(lines, std::vector<std::string>{"materials saved: 2"});
  ASSERT_EQ(first.savedMaterials.size(), 2u);
  EXPECT_EQ(first.savedMaterials[0].id, 1);
  EXPECT_EQ(first.savedMaterials[1].id, 2);

  Load("Second");
  ASSERT_EQ(PersistantDrawMaterials::instance.get(), &first) << "it survived the load";
  // The layers come before the scene's own materials object: their first frames run first.
  DrawLayer& again = LayerOf("again", 2);
  DrawLayer& alone = LayerOf("alone", 7);
  DrawLayer& shown = LayerOf("shown_again", 1, true);
  PersistantDrawMaterials& second = Materials();
  Step();  // the layers set up; the second instance takes over
  EXPECT_EQ(PersistantDrawMaterials::instance.get(), &second);
  EXPECT_EQ(Stroked(again), 0);
  // Drawn between the set-up frame and the restoring frame, so these 12 pixels would be lost if
  // restoring also touched layers without a matching entry.
  FillStrokes(alone, 0, 0, 1, 12);
  Step();  // a frame later the strokes are back
  EXPECT_EQ(Stroked(again), 72);
  EXPECT_EQ(Stroked(alone), 12) << "no entry of its relation: it keeps its strokes";
  EXPECT_EQ(Stroked(shown), 144) << "shown on start: not restored";
  // The count is that of the saved entries, not of the layers restored: only "again" got its
  // strokes back.
  EXPECT_EQ(lines.back(), "materials loaded: 2");
  EXPECT_TRUE(PersistantDrawMaterials::instance);
  // A handle can be asked whether the old instance still exists, which the reference `first`
  // cannot once it is destroyed.
  auto kept = first.HandleAs<PersistantDrawMaterials>();
  ASSERT_TRUE(kept);
  Step();
  EXPECT_FALSE(kept) << "the old instance goes a frame later";
  EXPECT_FALSE(second.hasSavedMaterials()) << "a new instance starts empty";
}

TEST_F(PersistantDrawMaterialsTest, LoadingAClearSceneDropsEverything) {
  Load("First");
  PersistantDrawMaterials& kept = Materials({"Clear"});
  Step();
  auto mask = Picture(4, 4, Opaque);
  kept.CombineAndSaveMasks({mask});
  ASSERT_TRUE(kept.GetCombinedMask());
  auto handle = kept.HandleAs<PersistantDrawMaterials>();
  // "Second" is not among the clear scenes, so the instance and its mask must survive this load
  // and go only with the next.
  Load("Second");
  EXPECT_TRUE(handle) << "a scene without an instance leaves the kept one";
  Load("Clear");
  EXPECT_FALSE(handle);
  EXPECT_FALSE(PersistantDrawMaterials::instance);
  DrawLayer& layer = LayerOf("later", 1);
  Step();
  EXPECT_FALSE(layer.meshRend->material().GetTexture("_EraseTexMask")) << "no combined mask any more";
}

TEST_F(PersistantDrawMaterialsTest, MasksCombineByTheRedRule) {
  PersistantDrawMaterials& materials = Materials();
  EXPECT_FALSE(materials.GetCombinedMask());
  // The colours differ in green, blue and alpha too, so the result shows which whole pixel was
  // taken and that channels are not mixed.
  const Color32 fullRed(255, 10, 20, 30), someRed(100, 1, 2, 3), noRed(0, 40, 50, 60), later(7, 8, 9, 10),
      laterNone(0, 99, 99, 99);
  struct Case {
    Color32 first, second, combined;
  };
  // Red decides, but the larger red does not win: 100 followed by 7 gives the later pixel, (7, 8,
  // 9, 10).
  const std::vector<Case> cases = {
      {fullRed, later, fullRed},  // fully set before: never overwritten
      {someRed, later, later},    // below 1: a later red above 0 wins
      {noRed, later, later},
      {someRed, laterNone, someRed},  // a later pixel without red is ignored
  };
  auto first = std::make_shared<engine::Texture2D>(static_cast<int>(cases.size()), 1);
  auto second = std::make_shared<engine::Texture2D>(static_cast<int>(cases.size()), 1);
  for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
    first->SetPixel32(i, 0, cases[static_cast<std::size_t>(i)].first);
    second->SetPixel32(i, 0, cases[static_cast<std::size_t>(i)].second);
  }
  materials.CombineAndSaveMasks({first});
  // Each call appends a result instead of replacing the last one, so there are two entries, and
  // GetCombinedMask still returns the first.
  materials.CombineAndSaveMasks({first, second});
  ASSERT_EQ(materials.combinedMasks.size(), 2u);
  const auto& copy = materials.combinedMasks[0].rt;
  const auto& combined = materials.combinedMasks[1].rt;
  EXPECT_EQ(materials.combinedMasks[1].id, 0);
  EXPECT_EQ(combined->format(), engine::TextureFormat::RGBA8);
  EXPECT_EQ(combined->width(), first->width());
  for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(copy->GetPixel32(i, 0), cases[static_cast<std::size_t>(i)].first) << "one mask: a copy";
    EXPECT_EQ(combined->GetPixel32(i, 0), cases[static_cast<std::size_t>(i)].combined);
  }
  EXPECT_EQ(materials.GetCombinedMask(), copy) << "the oldest";
  EXPECT_NE(copy, first) << "a new texture";
}

}  // namespace
