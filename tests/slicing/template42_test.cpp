/*
 * Plays a cutting scene on real slicers and reads back the template's state, the cake layer's
 * counters and the sounds. Every test starts from OpenCutting, which writes a scene file, opens it
 * and runs one frame, because the accessors look their objects up in the running scene. Cut acts
 * on the pieces at once, while awards and state changes are checked after a GameFrame. Setting the
 * knife's active flag stands in for a drag, which lets a test hold back or release the end of the
 * scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/slicing/slicer.h"
#include "framework/road_fixture.h"
#include "templates/play/template42.h"
#include "templates/play/template42_layer.h"
#include "templates/play/template42_tool.h"

namespace {

using Vantor::Template;
using Vantor::Template42;
using Vantor::Template42Layer;
using Vantor::Template42Tool;

// A cut-into-slices scene: the template (with an audio source), one cake (a 100 × 100 picture with a
// slicer, a play object and scripted animations), a knife and optionally "btn_next".
class Template42Test : public RoadTest {
 protected:
  // Builds the scene by editing the JSON text that SceneJson returns, so the search strings below
  // have to match its spelling, spaces included.
  void OpenCutting(int slices, bool showNextButton, bool withButton = true, bool withCake = true) {
    CopyShipped("resources/Sounds");
    // Each added object starts with a comma because it is appended behind objects already in the
    // list.
    std::string extra = R"(,
        {"name": "knife", "id": "knife", "position": [4, 0, 0], "components": [{"type": "PlayObj"}, {"type": "AudioSource"},
          {"type": "Template42Tool", "audioSource": {"ref": "knife", "type": "AudioSource"}}]})";
    if (withButton) extra += R"(, {"name": "btn_next", "components": [{"type": "PlayObj"}]})";
    if (withCake)
      extra += R"(, {"name": "cake", "id": "cake", "components": [{"type": "PlayObj", "objectID": "cake"},
          {"type": "ScriptedAnimationController"},
          {"type": "Template42Layer", "template42": {"ref": "camera", "type": "Template42"}, "slicedSound": "Sounds/pop"},
          {"type": "Slicer", "outline": [[[-1, -1], [1, -1], [1, 1], [-1, 1]]]}]})";
    std::string scene = SceneJson("Template42", "8", "Map", false, "", extra);
    const std::string key = R"("sceneID": "8")";
    scene.insert(scene.find(key) + key.size(), R"(, "slices": )" + std::to_string(slices) + R"(, "showNextButton": )" +
                                                   (showNextButton ? "true" : "false"));
    // 17 is the length of the text being replaced. The added id is what the cake's template42
    // reference resolves against.
    scene.replace(scene.find(R"("name": "camera",)"), 17, R"("name": "camera", "id": "camera",)");
    const std::string camera = R"({"type": "Camera"},)";
    scene.insert(scene.find(camera) + camera.size(), R"({"type": "AudioSource"},)");
    WriteScene("Cutting", scene);
    Open("Cutting");
    GameFrame();
    // A fatal assertion in a helper leaves only the helper, so the calling test would still run
    // on.
    ASSERT_NE(engine::Object::Find(withCake ? "cake" : "knife"), nullptr) << Active();
  }

  Template42& T() { return static_cast<Template42&>(*Template::activeInstance); }
  Template42Layer& Cake() { return *engine::Object::Find("cake")->GetComponent<Template42Layer>(); }
  Template42Tool& Knife() { return *engine::Object::Find("knife")->GetComponent<Template42Tool>(); }
  engine::AudioSource& TemplateSource() { return *T().object().GetComponent<engine::AudioSource>(); }

  // One cut of a slicer of the cake (the first one still cuttable), upright through its middle.
  void Cut() {
    // Pieces that cannot be cut are passed over. The line goes through the middle of the outline's
    // bounding box: for the uncut cake, whose corners run from -1 to 1, that is the local point
    // (0, 0), and the line reaches 5 units below and above it with a lean of 0.01.
    for (auto* s : engine->FindComponentsOfType<engine::slicing::Slicer>()) {
      if (!s->cuttable() || !s->PrepareOutline()) continue;
      engine::Vector2 lo = s->outline[0][0], hi = lo;
      for (const auto& path : s->outline)
        for (const auto& p : path) lo = engine::Vector2::Min(lo, p), hi = engine::Vector2::Max(hi, p);
      const engine::Vector3 mid =
          s->object().transform().TransformPoint(engine::Vector3((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0));
      // An empty result means this line cut nothing, so the next slicer gets its turn.
      if (!s->Cut(engine::Vector2(mid.x, mid.y - 5), engine::Vector2(mid.x + 0.01f, mid.y + 5)).empty()) return;
    }
    FAIL() << "nothing left to cut";
  }
};

TEST_F(Template42Test, LayerIsSetUpForCutting) {
  OpenCutting(2, false);
  Template42Layer& cake = Cake();
  EXPECT_EQ(cake.object().layer(), 8);
  ASSERT_TRUE(cake.layerCollider);
  EXPECT_TRUE(cake.layerCollider->isTrigger());
  engine::Rigidbody2D& body = *cake.rb;
  EXPECT_EQ(body.bodyType(), engine::BodyType2D::Dynamic);
  EXPECT_TRUE(body.useFullKinematicContacts());
  EXPECT_EQ(body.gravityScale(), 0);
  EXPECT_EQ(body.linearDrag(), 4);
  EXPECT_EQ(body.angularDrag(), 20);
  EXPECT_EQ(cake.slices, 2);
  ASSERT_EQ(cake.allTools.size(), 1u);
}

// With slices at 2, cuts 1 and 2 leave the layer open and cut 3 completes it. Cut 4 shows that a
// completed layer still counts cuts and plays their sound.
TEST_F(Template42Test, CompletedAfterSlicesPlusOneCutsWithASoundOnEveryCut) {
  OpenCutting(2, false);
  Template42Layer& cake = Cake();
  Knife().active = true;  // dragged: the end waits
  for (int cut = 1; cut <= 4; ++cut) {
    SCOPED_TRACE(cut);
    // Read anew before each cut, since the frame in between may let earlier one-shots finish.
    const int before = TemplateSource().oneShotsPlaying();
    Cut();
    EXPECT_EQ(TemplateSource().oneShotsPlaying(), before + 1);
    EXPECT_EQ(cake.sliceNum, cut);
    EXPECT_EQ(cake.isLayerCompleted(), cut >= 3);
    GameFrame();
    EXPECT_EQ(cake.awarded, cut >= 3);  // paid while the tool is dragged
    EXPECT_EQ(T().state, Template::STAT_ENABLED);
  }
}

// With slices at 0 a single cut completes the layer, but no tool is active, so the award is still
// missing a frame later.
TEST_F(Template42Test, CompletionWithoutADragIsPaidAtTheNextDrag) {
  OpenCutting(0, false);
  Template42Layer& cake = Cake();
  Cut();
  GameFrame();
  EXPECT_TRUE(cake.isLayerCompleted());
  EXPECT_FALSE(cake.awarded);
}

TEST_F(Template42Test, TheEndCopiesPlayObjectAndAnimationsOntoEveryPiece) {
  OpenCutting(1, false);
  Knife().active = true;
  GameFrame();  // the layer finds the dragged tool
  Cut();
  Cut();
  GameFrame();
  EXPECT_EQ(T().state, Template::STAT_ENABLED) << "the tool is still dragged";
  Knife().active = false;
  GameFrame();
  EXPECT_EQ(T().state, Template::STAT_TIMEOUT);
  // Each cut turns one piece into two, so two cuts of one cake leave 1 + 2 = 3 slicers.
  int pieces = 0;
  for (auto* slicer : engine->FindComponentsOfType<engine::slicing::Slicer>()) {
    ++pieces;
    engine::Object& piece = slicer->object();
    const auto items = piece.GetComponents<Vantor::PlayObj>();
    ASSERT_FALSE(items.empty());
    // A piece may hold several play objects; the last one is expected to carry the cake's ID.
    EXPECT_EQ(items.back()->objectID, "cake");
    EXPECT_NE(piece.GetComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>(), nullptr);
  }
  EXPECT_EQ(pieces, 3);
}

// The cake case needs a cut and a frame to reach the waiting state, and gets there with the knife
// still active. Without a cake, the frame inside OpenCutting is enough.
TEST_F(Template42Test, NextButtonShowsDuringADragAndWithoutLayersAtOnce) {
  struct Case {
    const char* name;
    bool cake;
  };
  for (const Case& c : {Case{"cut cake", true}, Case{"no layers", false}}) {
    SCOPED_TRACE(c.name);
    OpenCutting(0, true, true, c.cake);
    engine::Object* button = engine::Object::Find("btn_next");
    if (c.cake) {
      EXPECT_EQ(button, nullptr) << "hidden until the end";
      Knife().active = true;
      Cut();
      GameFrame();
    }
    EXPECT_EQ(T().state, Template::STAT_WAITING_NEXT);
    // Looked up again because the earlier search found nothing while the button was hidden.
    ASSERT_NE(engine::Object::Find("btn_next"), nullptr);
    engine::Object::Find("btn_next")->GetComponent<Vantor::PlayObj>()->onClick();
    EXPECT_EQ(T().state, Template::STAT_TIMEOUT);
  }
}

// The button is asked for but absent, so the scene goes straight to its timeout instead of waiting
// for a click nobody could make.
TEST_F(Template42Test, MissingNextButtonIsLoggedAndTheSceneStillEnds) {
  OpenCutting(0, true, false);
  EXPECT_TRUE(LoggedContaining("btn_next"));
  Cut();
  GameFrame();
  EXPECT_EQ(T().state, Template::STAT_TIMEOUT);
}

class Template42ToolTest : public Template42Test {};

TEST_F(Template42ToolTest, ClickOnTakingHoldSoundWhileDraggedMultiTouchOff) {
  OpenCutting(2, false);
  Template42Tool& knife = Knife();
  EXPECT_FALSE(engine->input().multiTouchEnabled);
  EXPECT_TRUE(knife.boxCollider);
  knife.clickSound = engine::AudioClip::Create("click", 0.1f);
  knife.holdSound = engine::AudioClip::Create("hold", 1.0f);
  knife.audioSource->clip = knife.holdSound;
  // A playing one-shot shows up as an extra audio source, so the click is detected by counting
  // sources around the drag. No frame runs in between that could end the 0.1 s clip.
  const std::size_t before = engine->FindComponentsOfType<engine::AudioSource>().size();
  engine::PointerEventData event;
  knife.OnBeginDrag(event);
  EXPECT_TRUE(knife.active);
  EXPECT_TRUE(knife.audioSource->isPlaying());
  EXPECT_EQ(engine->FindComponentsOfType<engine::AudioSource>().size(), before + 1);  // the one-shot
  knife.OnEndDrag(event);
  EXPECT_FALSE(knife.audioSource->isPlaying());
}

}  // namespace
