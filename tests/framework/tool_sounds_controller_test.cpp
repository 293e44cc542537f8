/*
 * Checks when a ToolSoundsController starts and stops its tool's sound and those of the layers
 * under it. SetUp builds one tool of relation 1, and the tests add layers, each with its own audio
 * source, so what plays can be told apart. The tool is carried by simulated drags, and frames are
 * counted to look on either side of the one-second delay before use sounds stop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "animation/erase_layer.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "tool_fixture.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Vector3;
using Vantor::PlayObj;
using Vantor::Tool;
using Vantor::ToolSoundsController;

namespace {

class ToolSoundsTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    auto o = engine::Object::Create("brush");
    o->AddComponent<PlayObj>();
    tool = o->AddComponent<Tool>();
    tool->layerRelation = 1;
    sounds = o->AddComponent<ToolSoundsController>();
    sounds->useSound = useClip;
    sounds->toolHoldSound->audioClip = holdClip;
    sounds->toolHoldSound->audioVoulme = 0.5f;
    toolSource = o->AddComponent<AudioSource>();
    sounds->audioSource = toolSource->HandleAs<AudioSource>();
  }
  // A layer's own sound on its own source, and its 2 × 2 collider.
  template <class Layer>
  Layer& MakeLayer(const std::string& name, Vector3 at) {
    // No frame runs here. The layer is already in the controller's list when this returns, as
    // LayersRegisterWhileTheyLive shows.
    auto o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetSize(engine::Vector2(2, 2));
    auto* source = o->AddComponent<AudioSource>();
    source->clip = AudioClip::Create(name + "_sound", 10);
    auto* layer = o->AddComponent<Layer>();
    layer->useSound = source->clip;
    layer->audioSource = source->HandleAs<AudioSource>();
    layer->boxCollider = box->HandleAs<engine::BoxCollider2D>();
    return *layer;
  }
  DrawLayer& Draw(const std::string& name, Vector3 at, int relation) {
    DrawLayer& layer = MakeLayer<DrawLayer>(name, at);
    layer.toolRelation = relation;
    return layer;
  }
  template <class Layer>
  static bool Playing(const Layer& layer) {
    return layer.audioSource->isPlaying();
  }
  // Picks the tool up and carries it to a point, still held.
  void CarryTo(Vector3 to, int steps = 4) {
    Grab(tool->transform().position());
    // Both ends are shifted by the 0.2 lead that Grab gives the finger. Carrying to (3, 3) leaves
    // the finger at (3.2, 3), where a following MoveFinger has to start.
    MoveFinger(tool->transform().position() + Vector3(0.2f, 0, 0), to + Vector3(0.2f, 0, 0), steps);
  }
  void Release() {
    engine->input().ReleasePointer(0);
    // The release reaches the tool with the next frame.
    Step();
  }

  std::shared_ptr<AudioClip> useClip = AudioClip::Create("use", 10);
  std::shared_ptr<AudioClip> holdClip = AudioClip::Create("hold", 10);
  Tool* tool = nullptr;
  ToolSoundsController* sounds = nullptr;
  AudioSource* toolSource = nullptr;
};

TEST_F(ToolSoundsTest, LayersRegisterWhileTheyLive) {
  DrawLayer& draw = Draw("paint", Vector3(0, 3, 0), 1);
  EraseLayer& erase = MakeLayer<EraseLayer>("scrub", Vector3(0, -3, 0));
  ASSERT_EQ(ToolSoundsController::drawLayers.size(), 1u);
  ASSERT_EQ(ToolSoundsController::eraseLayers.size(), 1u);
  EXPECT_EQ(ToolSoundsController::drawLayers[0].get(), &draw);
  // No frame runs between the removals and the checks, so removing a layer must itself take it off
  // the list.
  engine::RemoveImmediate(&draw.object());
  engine::RemoveImmediate(&erase.object());
  EXPECT_TRUE(ToolSoundsController::drawLayers.empty());
  EXPECT_TRUE(ToolSoundsController::eraseLayers.empty());
}

TEST_F(ToolSoundsTest, OnlyLayersOfTheToolsRelationSoundButTheToolAlwaysDoes) {
  DrawLayer& other = Draw("other", Vector3(3, 3, 0), 2);
  DrawLayer& same = Draw("same", Vector3(-3, 3, 0), 1);
  EraseLayer& scrub = MakeLayer<EraseLayer>("scrub", Vector3(-3, -3, 0));
  Step();
  CarryTo(Vector3(3, 3, 0));
  // The tool has relation 1 and this layer 2, so the layer stays silent although the tool's own
  // use sound plays over it.
  EXPECT_FALSE(Playing(other));
  EXPECT_TRUE(toolSource->isPlaying());
  EXPECT_EQ(toolSource->clip, useClip);

  MoveFinger(Vector3(3.2f, 3, 0), Vector3(-2.8f, 3, 0), 4);
  EXPECT_TRUE(Playing(same));
  EXPECT_FALSE(Playing(other));
  // Erasing layers have no relation: any tool sounds them.
  MoveFinger(Vector3(-2.8f, 3, 0), Vector3(-2.8f, -3, 0), 4);
  EXPECT_TRUE(Playing(scrub));
}

TEST_F(ToolSoundsTest, LeavingOneLayerForAnotherWithinASecondKeepsTheSounds) {
  DrawLayer& first = Draw("first", Vector3(0, 3, 0), 1);
  DrawLayer& second = Draw("second", Vector3(2.5f, 3, 0), 1);
  Step();
  CarryTo(Vector3(0, 3, 0));
  ASSERT_TRUE(Playing(first));
  // The colliders span x -1 to 1 and 1.5 to 3.5, so the way leads over bare ground between them.
  MoveFinger(Vector3(0.2f, 3, 0), Vector3(2.7f, 3, 0), 6);  // across the gap in a tenth of a second
  ASSERT_TRUE(Playing(second));
  // 70 frames are about 1.17 s, enough for the stop set off by leaving the first layer to come
  // due. Being on the second layer cancels it for both, so the first goes on sounding too.
  Step(70);  // the delayed stop finds the tool on a layer
  EXPECT_TRUE(toolSource->isPlaying());
  EXPECT_TRUE(Playing(first));
  EXPECT_TRUE(Playing(second));

  // Off every layer: a second later the use sounds stop, while the tool is still held.
  MoveFinger(Vector3(2.7f, 3, 0), Vector3(2.7f, -2, 0), 4);
  // With the four frames of the move, this is at most 0.9 s after leaving the layer; the next 15
  // frames take it past one second.
  Step(50);
  EXPECT_TRUE(toolSource->isPlaying());
  Step(15);
  EXPECT_FALSE(toolSource->isPlaying());
  EXPECT_FALSE(Playing(first));
  EXPECT_FALSE(Playing(second));
}

TEST_F(ToolSoundsTest, ReleasingStopsTheSoundsOfEveryLayerWhateverItsRelation) {
  DrawLayer& same = Draw("same", Vector3(0, 3, 0), 1);
  DrawLayer& other = Draw("other", Vector3(4, 3, 0), 2);
  EraseLayer& scrub = MakeLayer<EraseLayer>("scrub", Vector3(-4, 3, 0));
  Step();
  CarryTo(Vector3(0, 3, 0));
  other.audioSource->Play();  // started by another tool
  // Neither this layer nor the other was touched by the tool, so their silence after the release
  // comes from the stop reaching beyond the layer in use.
  scrub.audioSource->Play();
  ASSERT_TRUE(Playing(same));
  Release();
  EXPECT_FALSE(toolSource->isPlaying());
  EXPECT_FALSE(Playing(same));
  EXPECT_FALSE(Playing(other));
  EXPECT_FALSE(Playing(scrub));
}

TEST_F(ToolSoundsTest, HoldSoundLoopsOnTheToolsSourceWhileHeld) {
  CopyShipped("resources/Sounds");
  CopyShipped("resources/DefaultSounds.asset.json");
  // The sound resources are copied before this first frame. No layer exists in this test, so what
  // plays comes from holding the tool alone.
  Step();
  CarryTo(Vector3(1, 0, 0));
  EXPECT_EQ(toolSource->clip, holdClip);  // the hold sound takes over the use sound's source
  EXPECT_TRUE(toolSource->loop);
  EXPECT_FLOAT_EQ(toolSource->volume, 0.5f);
  EXPECT_TRUE(toolSource->isPlaying());
  Release();
  EXPECT_FALSE(toolSource->isPlaying());
}

}  // namespace
