/*
 * Plays the scrubbing scene of the dress-up game frame by frame and checks what its layers, tool
 * and template do. A layer owns a finite INTERACTIVE animation that advances while a held tool, or
 * the finger when there is no tool, is on it; once that has run through, the layer pays its coins
 * and experience and counts as completed. The template collects the layers and ends the scene, or
 * shows its next button, when all are completed. Objects have to exist before the first step,
 * because the checks on collected layers and tools follow it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/particle_preset_controller.h"
#include "animation/particles_controller.h"
#include "dressup_fixture.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/resources.h"
#include "templates/dressup/template34.h"
#include "templates/dressup/template34_layer.h"
#include "templates/dressup/template34_tool.h"

using engine::Vector2;
using engine::Vector3;
using Vantor::PlayObj;
using Vantor::Template;
using Vantor::Template34;
using Vantor::Template34Layer;
using Vantor::Template34Tool;
using State = Kestrova::ScriptedAnimations::ScriptedAnimation::PlaybackState;

namespace {

// Builds the smallest layer, tool and scene that the tests can combine. The values set here, 5
// coins, 3 experience and half-second sounds, are the ones the expectations further down count on.
class Template34Test : public DressupTest {
 protected:
  void SetUp() override {
    DressupTest::SetUp();
    erase = engine::AudioClip::Create("erase", 0.5f);
    correct = engine::AudioClip::Create("correct", 0.5f);
    // The skeleton goes into the game's files under the name that MakeTool loads. Its three
    // animation names are those the tool is expected to switch between, and the 120 × 80
    // attachment at scale 0.01 gives it bounds to fit a collider to.
    game.Write("game/resources/sponge.skeleton.json", R"({
      "scale": 0.01, "bones": [{"name": "root"}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
      "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 120, "height": 80}}}}],
      "animations": [{"name": "idle", "duration": 1}, {"name": "on", "duration": 1},
                     {"name": "onHold", "duration": 1}]})");
  }

  // A scrub layer (1 × 1 around `at`) whose INTERACTIVE animation lasts `seconds`; null seconds: no
  // animations at all.
  Template34Layer& Layer(const std::string& name, Vector3 at, float seconds, Probe** scrub = nullptr) {
    auto o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<PlayObj>();
    // With 0 seconds nothing is written to `scrub`, so a caller's pointer keeps its null and can
    // be tested to tell the two kinds of layer apart.
    if (seconds > 0) {
      Probe& p = Animate(*o, Event::INTERACTIVE, seconds);
      if (scrub) *scrub = &p;
    }
    auto* layer = o->AddComponent<Template34Layer>();
    layer->coinsValue = 5;
    layer->expValue = 3;
    layer->eraseSound = erase;
    layer->correctSound = correct;
    return *layer;
  }

  // A scrubbing tool (box 0.6 × 0.6) at `at`; with the skeleton when asked.
  Template34Tool& MakeTool(Vector3 at, bool skeleton = false) {
    auto o = engine::Object::Create("sponge");
    o->transform().SetPosition(at);
    if (skeleton) {
      auto* s = o->AddComponent<engine::SkeletonAnimation>();
      s->skeletonDataAsset = engine->resources().Load<engine::SkeletonData>("sponge");
    }
    o->AddComponent<PlayObj>();
    // Only the plain tool gets a box here. The skeleton variant leaves it out, so that the box in
    // its tests is the one the tool comes by itself.
    if (!skeleton) o->AddComponent<engine::BoxCollider2D>()->SetSize(Vector2(0.6f, 0.6f));
    return *o->AddComponent<Template34Tool>();
  }

  Template34& Scene(bool showNextButton) {
    auto next = engine::Object::Create("btn_next");
    next->transform().SetPosition(Vector3(4, -3, 0));
    next->AddComponent<PlayObj>();
    next->AddComponent<engine::BoxCollider2D>();
    // The template sits on the camera's object, so a test that is done with it removes the
    // component alone and keeps the camera.
    auto* t = camera->object().AddComponent<Template34>();
    t->showNextButton = showNextButton;
    return *t;
  }

  std::shared_ptr<engine::AudioClip> erase, correct;
};

// AnimateLayer's answers, by what the layer's play object animates.
TEST_F(Template34Test, AnimateLayerFollowsItsTable) {
  // The defaults describe a started layer that is at 0 percent and not inverted; a row names what
  // differs. An answer of true means there is still scrubbing to do, false means the layer is
  // finished.
  struct Case {
    const char* name;
    bool controller = true;
    bool otherFinitePlays = false;  // a finite CLICK animation plays
    bool started = true;
    bool inverted = false;
    int percent = 0;
    bool answer = true;
    bool playsAfter = false;  // the scrub animation plays afterwards (started or resumed)
    bool invertedAfter = false;
    bool sound = false;
  };
  const std::vector<Case> cases = {
      {.name = "no controller", .controller = false, .started = false, .answer = true},
      {.name = "a finite animation plays", .otherFinitePlays = true, .started = false, .answer = true},
      {.name = "never started", .started = false, .percent = 0, .answer = true, .playsAfter = true, .sound = true},
      {.name = "half way", .percent = 50, .answer = true, .playsAfter = true, .sound = true},
      {.name = "half way inverted", .percent = -50, .answer = true, .playsAfter = true, .sound = true},
      {.name = "run through", .percent = 100, .answer = false},
      {.name = "beyond its end", .percent = 130, .answer = false},
      {.name = "at 0, not inverted", .percent = 0, .answer = true},
      {.name = "at -100: inverted and done", .percent = -100, .answer = false, .invertedAfter = true},
      {.name = "at 0 once seen inverted", .inverted = true, .percent = 0, .answer = false, .invertedAfter = true},
      {.name = "-100 before it started",
       .started = false,
       .percent = -100,
       .answer = true,
       .playsAfter = true,
       .invertedAfter = true,
       .sound = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe* scrub = nullptr;
    Template34Layer& layer = Layer(c.name, Vector3(0, 0, 0), c.controller ? 2.0f : 0.0f, &scrub);
    // This loop runs in every case that has a controller. If AnimateLayer counted it as a playing
    // animation, the "half way" rows could not resume their scrub animation.
    if (c.controller) Animate(layer.object(), Event::IDLE, 0.5f, 0).StartPlayback(true);  // endless: ignored
    Probe* other = c.otherFinitePlays ? &Animate(layer.object(), Event::CLICK, 1) : nullptr;
    Step();  // first frames; the scrub animation is posed at its start
    if (scrub) {
      EXPECT_EQ(scrub->state(), State::STOPPED);
      // Paused is neither stopped nor playing, so a PLAYING state after the call can only come
      // from AnimateLayer itself.
      scrub->Pause();
      // The reported percentage is set by hand, which reaches values such as -50 or 130 without
      // waiting for the animation to get there.
      scrub->reported = c.percent;
    }
    if (other) other->StartPlayback(true);
    // Both flags are written after the frame has run, so the call below starts from exactly the
    // row's values.
    layer.started = c.started;
    layer.invertedAnim = c.inverted;

    EXPECT_EQ(layer.AnimateLayer(), c.answer);
    if (scrub) {
      EXPECT_EQ(scrub->state() == State::PLAYING, c.playsAfter);
    }
    EXPECT_EQ(layer.invertedAnim, c.invertedAfter);
    // A layer becomes started only when the call set its animation going: "never started" turns
    // true, while "a finite animation plays" leaves it false.
    EXPECT_EQ(layer.started, c.started || c.playsAfter);
    EXPECT_EQ(layer.audioSource->isPlaying(), c.sound);
    // The layers of all cases share one position, so each is removed at once before the next is
    // built.
    engine::RemoveImmediate(&layer.object());
  }
}

TEST_F(Template34Test, AHeldToolScrubsTheTouchedLayerPausesOffItAndPaysOnce) {
  Probe* scrub = nullptr;
  Template34Layer& layer = Layer("dirt", Vector3(0, 0, 0), 0.5f, &scrub);
  Template34Tool& tool = MakeTool(Vector3(3, 0, 0));
  Step();
  ASSERT_EQ(layer.allTools.size(), 1u);
  EXPECT_EQ(layer.object().layer(), Template34Layer::SCRUB_LAYER);
  const int coinsBefore = coins->Coins();

  Grab(Vector3(3, 0, 0));
  ASSERT_TRUE(tool.active);
  // The tool's box is 0.6 wide. Around x = 0.2 it spans -0.1 to 0.5 and lies on the layer, which
  // ends at 0.5; around 3.2 it begins at 2.9 and is well clear.
  MoveFinger(Vector3(3.2f, 0, 0), Vector3(0.2f, 0, 0), 6);
  Step(6);  // held still on the layer: it keeps running
  const int onLayer = scrub->completedPercentage();
  EXPECT_GT(onLayer, 0);
  EXPECT_LT(onLayer, 100);
  EXPECT_TRUE(layer.audioSource->isPlaying());

  MoveFinger(Vector3(0.2f, 0, 0), Vector3(3.2f, 0, 0), 3);
  // The first ten frames let the pause take effect before the percentage is read; the next ten
  // show that it stands still.
  Step(10);
  const int off = scrub->completedPercentage();
  Step(10);
  EXPECT_EQ(scrub->completedPercentage(), off) << "paused off the layer";
  EXPECT_FALSE(layer.audioSource->isPlaying());
  EXPECT_FALSE(layer.isLayerCompleted);

  MoveFinger(Vector3(3.2f, 0, 0), Vector3(0.2f, 0, 0), 3);
  // The animation goes on from where it was paused, and forty frames are enough for the rest of
  // its half second.
  Step(40);
  EXPECT_TRUE(layer.isLayerCompleted);
  EXPECT_EQ(coins->Coins(), coinsBefore + 5);
  EXPECT_EQ(levels->experience, 3);
  EXPECT_EQ(Playing(correct), 1);
  // The tool is still held on the finished layer, which is where a repeated payment would show.
  Step(30);
  EXPECT_EQ(coins->Coins(), coinsBefore + 5) << "paid once";
  EXPECT_EQ(levels->experience, 3);
}

TEST_F(Template34Test, WithoutToolsTheHeldFingerScrubsAndPlaysTheHoldParticles) {
  Probe* scrub = nullptr;
  Template34Layer& layer = Layer("foam", Vector3(0, 0, 0), 0.5f, &scrub);
  auto fx = engine::Object::Create("fx");
  auto* emitter = fx->AddComponent<ParticlesController>();
  // Switched off beforehand, so that finding it on later proves the layer started it through the
  // HOLD slot.
  emitter->isPlaying = false;
  auto* slots = layer.object().AddComponent<Kestrova::Particles::ParticlePresetController>();
  slots->AddSlot(Kestrova::Particles::ParticleSlot(Event::HOLD, emitter->HandleAs<ParticlesController>()));
  Step();

  Finger(Vector3(0, 0, 0), true);
  Step(12);
  EXPECT_TRUE(emitter->isPlaying) << "the hold particles";
  const int held = scrub->completedPercentage();
  EXPECT_GT(held, 0);
  Finger(Vector3(0, 0, 0), false);
  Step(10);
  EXPECT_EQ(scrub->completedPercentage(), held) << "paused when the finger is lifted";
  EXPECT_FALSE(layer.isLayerCompleted);

  // A new touch at another point, still inside the 1 × 1 layer, resumes the same animation.
  Finger(Vector3(0.1f, 0.1f, 0), true);
  Step(40);
  EXPECT_TRUE(layer.isLayerCompleted);
  EXPECT_EQ(levels->experience, 3);
}

TEST_F(Template34Test, ALayerWithoutAnimationsIsNeverDone) {
  Template34Layer& layer = Layer("stain", Vector3(0, 0, 0), 0);
  Step();
  Finger(Vector3(0, 0, 0), true);
  Step(60);
  // The answer stays true because there is no animation whose end could be reached, so holding the
  // finger for sixty frames completes nothing.
  EXPECT_TRUE(layer.AnimateLayer());
  EXPECT_FALSE(layer.isLayerCompleted);
}

// Once every layer is done the scene ends at once, or shows "btn_next" and waits for it.
TEST_F(Template34Test, TheSceneEndsOrWaitsForItsNextButton) {
  for (const bool showNext : {false, true}) {
    SCOPED_TRACE(showNext ? "with the next button" : "without");
    Template34Layer& a = Layer("a", Vector3(-2, 0, 0), 0.5f);
    Template34Layer& b = Layer("b", Vector3(2, 0, 0), 0.5f);
    Template34& t = Scene(showNext);
    Step();
    ASSERT_EQ(t.allLayers.size(), 2u);
    PlayObj* next = t.btnNext.get();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->object().activeSelf()) << "hidden until every layer is done";
    // The flag is set directly, which tests the template's rule without any scrubbing. One
    // finished layer of two must leave the scene enabled.
    a.isLayerCompleted = true;
    Step(3);
    EXPECT_EQ(t.state, Template::STAT_ENABLED);
    b.isLayerCompleted = true;
    Step();
    EXPECT_EQ(t.state, showNext ? Template::STAT_WAITING_NEXT : Template::STAT_TIMEOUT);
    EXPECT_EQ(next->object().activeSelf(), showNext);
    if (showNext) {
      Step(3);
      EXPECT_EQ(t.state, Template::STAT_WAITING_NEXT) << "waits for the button";
      ASSERT_TRUE(next->onClick);
      // The handler is called without a touch, and the state is checked with no step in between:
      // the click itself ends the scene.
      next->onClick();
      EXPECT_EQ(t.state, Template::STAT_TIMEOUT);
    }
    // Layers left over from the first round would be collected again and break the count of two in
    // the second.
    for (auto* o : {&a.object(), &b.object(), &next->object()}) engine::RemoveImmediate(o);
    engine::RemoveImmediate(&t);
  }
}

TEST_F(Template34Test, PressHoldAndReleaseOfTheTool) {
  Template34Tool& tool = MakeTool(Vector3(2, 1, 0), true);
  tool.clickSound = engine::AudioClip::Create("click", 0.3f);
  // Five seconds outlast the few frames of this test, so silence at the end comes from the release
  // and not from the clip running out.
  tool.holdSound = engine::AudioClip::Create("hold", 5);
  auto* skeleton = tool.object().GetComponent<engine::SkeletonAnimation>();
  // Gives an empty name when track 0 holds no animation, so a missing one fails the comparison
  // instead of dereferencing null.
  auto track0 = [&] {
    auto e = skeleton->state()->GetCurrent(0);
    return e && e->animation ? e->animation->name : std::string();
  };
  Step();
  EXPECT_FLOAT_EQ(tool.startingPos.z, -2) << "two units toward the camera";
  EXPECT_FALSE(tool.audioSource->isPlaying());

  Finger(Vector3(2, 1, 0), true);
  Step();
  EXPECT_TRUE(tool.active);
  EXPECT_EQ(track0(), "on");
  EXPECT_EQ(Playing(tool.clickSound), 1);
  EXPECT_TRUE(tool.audioSource->isPlaying());
  // Moving the held finger and stepping two frames covers both the change from "on" to "onHold"
  // and the pull toward the pointer.
  Finger(Vector3(2.5f, 1, 0), true);
  Step(2);
  EXPECT_EQ(track0(), "onHold");
  EXPECT_NEAR(tool.playObj->m_position.x, 2.5f, 1e-4) << "follows the pointer";
  Finger(Vector3(2.5f, 1, 0), false);
  Step();
  EXPECT_FALSE(tool.active);
  EXPECT_EQ(track0(), "idle");
  EXPECT_FALSE(tool.audioSource->isPlaying());
}

TEST_F(Template34Test, TheToolColliderFitsItsMeshAndAReleasedToolHomesByAFixedStepAFrame) {
  Template34Tool& tool = MakeTool(Vector3(0, 0, 0), true);  // its box is made at (1, 1)
  // A collider's size is in local units, so at scale 2 the fitted box is half of the skeleton's
  // bounds on each axis.
  tool.object().transform().SetLocalScale(Vector3(2, 2, 1));
  Step(2);
  auto* skeleton = tool.object().GetComponent<engine::SkeletonAnimation>();
  const Vector3 bounds = skeleton->bounds().size();
  EXPECT_NEAR(tool.boxCollider->size().x, bounds.x / 2, 1e-4);
  EXPECT_NEAR(tool.boxCollider->size().y, bounds.y / 2, 1e-4);
  tool.boxCollider->SetSize(Vector2(0.5f, 0.5f));
  Step();
  EXPECT_FLOAT_EQ(tool.boxCollider->size().x, 0.5f) << "a sized box is kept";
  // Only the width falls below the limit here; a height of 0.5 does not stop the box from being
  // fitted.
  tool.boxCollider->SetSize(Vector2(0.005f, 0.5f));
  Step();
  EXPECT_NEAR(tool.boxCollider->size().x, bounds.x / 2, 1e-4) << "a box narrower than 0.01 is fitted";

  // The step is the same at any frame rate: 0.3 world units a frame.
  for (const float dt : {1.0f / 60.0f, 1.0f / 20.0f}) {
    SCOPED_TRACE(dt);
    Step(10);
    // Starting 3 units out, the distances are 2.7, 2.4, 2.1 and 1.8, so the tool never gets close
    // enough to home for a shortened last step to matter.
    tool.playObj->m_position = tool.startingPos + Vector3(3, 0, 0);
    for (int frame = 1; frame <= 4; ++frame) {
      // The two rounds use frames of different length but expect the same distances, which a speed
      // per second would fail.
      GameFrame(dt);
      EXPECT_NEAR(tool.playObj->m_position.x - tool.startingPos.x, 3 - 0.3f * static_cast<float>(frame), 1e-4);
    }
  }
}

}  // namespace
