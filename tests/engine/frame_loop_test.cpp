/*
 * Steps the engine frame by frame and checks which component hooks run, in what order and how
 * often. Small probe components count or record their hooks, and the tests read those records
 * between steps. Most tests step by 0.02 s, the length of one physics step, so that physics and
 * frame hooks can be counted alike. The last test goes further and reads the drawn pixels, to show
 * that a newly loaded scene is not drawn before its first-frame hooks have run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/component_registry.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine_fixture.h"

using engine::Object;

namespace {

// Counts the hooks it gets, each with the frame it came in.
class StepCounter : public engine::Component {
  ENGINE_CLASS(StepCounter, engine::Component)
 public:
  std::vector<std::string> events;
  int physicsSteps = 0;
  int frames = 0;
  // Reached from OnFrame once: creates a second counter mid-frame.
  std::function<void()> onFirstOnFrame;

 protected:
  void OnFirstFrame() override { Add("first"); }
  void OnPhysicsFrame() override {
    ++physicsSteps;
    Add("physics");
  }
  void OnFrame() override {
    ++frames;
    Add("frame");
    // The exchange empties the member before the call, so the callback runs once, and the
    // moved-out function stays alive until it returns.
    if (onFirstOnFrame) std::exchange(onFirstOnFrame, nullptr)();
  }

 private:
  void Add(const char* hook) {
    // The frame count has already been raised when hooks run, so an entry from the first step
    // reads "frame@1".
    events.push_back(std::string(hook) + "@" + std::to_string(engine::Engine::Current().time().frameCount));
  }
};

// Turns its sprite to "visible inside the mask" in its first-frame hook, as the game's masked
// pictures do.
class MaskOnFirstFrame : public engine::Component {
  ENGINE_CLASS(MaskOnFirstFrame, engine::Component)
 public:
  static void Describe(engine::ComponentBuilder<MaskOnFirstFrame>&) {}

 protected:
  void OnFirstFrame() override {
    // Needs a SpriteRenderer on the same object, as the pointer is used at once.
    GetComponent<engine::SpriteRenderer>()->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
  }
};

// Calls Engine::Step from inside a frame.
class NestedStepper : public engine::Component {
  ENGINE_CLASS(NestedStepper, engine::Component)

 protected:
  // If the inner call were carried out, it would reach this hook again and recurse without end.
  void OnFrame() override { engine::Engine::Current().Step(0.1f); }
};

// Records (or throws from) one chosen per-frame hook into a shared list.
class HookProbe : public engine::Component {
 public:
  enum class Hook { Physics, Frame, Late };
  // The constructor takes arguments, so tests build the probe themselves and hand it over with
  // AddExisting.
  HookProbe(std::vector<std::string>& out, Hook hook, std::string label, bool throws)
      : out_(out), hook_(hook), label_(std::move(label)), throws_(throws) {}

 protected:
  void OnPhysicsFrame() override { Hit(Hook::Physics); }
  void OnFrame() override { Hit(Hook::Frame); }
  void OnLateFrame() override { Hit(Hook::Late); }

 private:
  void Hit(Hook hook) {
    if (hook != hook_) return;
    // Throws before recording, so a throwing probe never adds its label to the list.
    if (throws_) throw std::runtime_error("boom from " + label_);
    out_.push_back(label_);
  }
  // The list belongs to the test and is shared by its probes, which makes the order of calls
  // across components visible. It must outlive every frame in which a probe runs.
  std::vector<std::string>& out_;
  Hook hook_;
  std::string label_;
  bool throws_;
};

// Hooks reached through classes that do not declare them.
class LateBase : public engine::Component {
 public:
  int lateFrames = 0;

 protected:
  void OnLateFrame() override { ++lateFrames; }
};
// Declares no hook of its own, so the late hook can reach it only through the inherited override.
class LateSubclass : public LateBase {};
class PhysicsOnly : public engine::Component {
 public:
  int steps = 0;

 protected:
  void OnPhysicsFrame() override { ++steps; }
};
// Inherits the physics hook and adds a frame hook, so one object must be found for both.
class PhysicsSubclass : public PhysicsOnly {
 public:
  int frames = 0;

 protected:
  void OnFrame() override { ++frames; }
};

// Removes another component at once from its OnFrame.
class RemoverOnFrame : public engine::Component {
 public:
  // A handle reads as empty once its component is removed, so in later frames OnFrame finds
  // nothing to do.
  engine::Handle<engine::Component> victim;

 protected:
  void OnFrame() override {
    if (engine::Component* c = victim.get()) engine::RemoveImmediate(c);
  }
};

}  // namespace

// The scene text below names this component by its type, so it has to be registered. The other
// probes are added from code.
ENGINE_REGISTER_COMPONENT(MaskOnFirstFrame);

namespace {

using FrameLoopTest = EngineTest;

TEST_F(FrameLoopTest, AComponentStartsWithItsFirstPhysicsStepAndFrameInTheFrameAfterItsCreation) {
  StepCounter* early = Object::Create("Early")->AddComponent<StepCounter>();
  StepCounter* late = nullptr;
  // Runs inside the OnFrame of frame 1, when that frame's first-frame and physics hooks have
  // already gone by.
  early->onFirstOnFrame = [&] { late = Object::Create("Late")->AddComponent<StepCounter>(); };

  engine->Step(0.02f);
  EXPECT_EQ(early->physicsSteps, 1);
  EXPECT_EQ(early->frames, 1);
  EXPECT_EQ(early->events, (std::vector<std::string>{"first@1", "physics@1", "frame@1"}));
  ASSERT_NE(late, nullptr);
  EXPECT_TRUE(late->events.empty()) << "created during frame 1, it starts in frame 2";

  engine->Step(0.02f);
  EXPECT_EQ(late->events, (std::vector<std::string>{"first@2", "physics@2", "frame@2"}));
  EXPECT_EQ(early->physicsSteps, 2);
}

TEST_F(FrameLoopTest, ALongFrameAtTheStepCapDropsTheTimeLeftOver) {
  StepCounter* counter = Object::Create("Counter")->AddComponent<StepCounter>();
  engine->time().timeScale = 10;
  engine->Step(1.0f / 3.0f);  // 3.3 s of scaled time: 166 steps wanted
  EXPECT_EQ(counter->physicsSteps, engine::Engine::kMaxFixedStepsPerFrame);

  engine->time().timeScale = 1;
  // If the steps beyond the cap were carried over, this frame would be filled to the cap again.
  // With the rest dropped, 1/60 s allows at most one more step of 0.02 s.
  engine->Step(1.0f / 60.0f);
  EXPECT_LE(counter->physicsSteps, engine::Engine::kMaxFixedStepsPerFrame + 1);
  // Ordinary frames go on stepping at the fixed rate.
  Frames(60);
  // Sixty frames of 1/60 s make 1 s, or 50 steps of 0.02 s. The tolerance of one covers rounding
  // and the short frame before them.
  EXPECT_NEAR(counter->physicsSteps - engine::Engine::kMaxFixedStepsPerFrame, 50, 1);
}

TEST_F(FrameLoopTest, OnlyTheScaledFrameTimeIsCappedByTheMaximumFrameTime) {
  engine->time().timeScale = 0.5f;
  engine->Step(8.0f);
  const engine::Time& time = engine->time();
  EXPECT_FLOAT_EQ(time.unscaledDeltaTime, 8.0f);
  // The cap comes before the scale. Scaling first would give 4 s, and capping that would yield the
  // whole maximum instead of half of it.
  EXPECT_FLOAT_EQ(time.deltaTime, time.maximumDeltaTime * 0.5f);
  EXPECT_FLOAT_EQ(time.unscaledTime, 8.0f);
  EXPECT_FLOAT_EQ(time.realtimeSinceStartup, 8.0f);
  engine->Step(-1.0f);
  EXPECT_EQ(time.unscaledDeltaTime, 0.0f) << "a clock going back counts as no time";
  EXPECT_EQ(time.deltaTime, 0.0f);
}

TEST_F(FrameLoopTest, AStepInsideAFrameIsRefusedWithAnError) {
  Object::Create("Nested")->AddComponent<NestedStepper>();
  Frames(2);
  // Two outer frames ran, and the refused inner calls must not count as frames.
  EXPECT_EQ(engine->time().frameCount, 2);
  EXPECT_TRUE(LoggedContaining("Engine::Step: called inside a frame, it did nothing"));
  EXPECT_TRUE(LoggedContaining("post it to the main-thread dispatcher"));
  EXPECT_FALSE(engine->inStep());
}

// Each per-frame hook: two throwing components between others, the others still run, in order, and
// each throw is logged with its class and hook.
TEST_F(FrameLoopTest, APerFrameHookThatThrowsIsLoggedAndTheComponentsAfterItStillRun) {
  using Hook = HookProbe::Hook;
  for (auto [hook, name] : {std::pair{Hook::Physics, "OnPhysicsFrame"}, std::pair{Hook::Frame, "OnFrame"},
                            std::pair{Hook::Late, "OnLateFrame"}}) {
    // A new engine drops the probes of the previous round. The logged messages stay, which is why
    // the count below searches for the hook's name.
    Restart();
    std::vector<std::string> seen;
    auto o = Object::Create("o");
    // Two throwing probes stand side by side and a third comes last, so the loop must recover from
    // a throw directly followed by another and from one at the end.
    for (auto [label, throws] : {std::pair{"a", false}, std::pair{"t1", true}, std::pair{"t2", true},
                                 std::pair{"b", false}, std::pair{"t3", true}})
      o->AddExisting(std::make_shared<HookProbe>(seen, hook, label, throws));
    engine->Step(0.02f);
    engine->Step(0.02f);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "a", "b"})) << name;
    int logs = 0;
    for (const auto& m : logged)
      if (m.find(std::string(".") + name + ": boom from t") != std::string::npos) ++logs;
    // Three throwing probes over two steps give six messages, so a component that throws once is
    // still called in the next frame.
    EXPECT_EQ(logs, 6) << name << ": three throws a frame, each logged";
  }
}

TEST_F(FrameLoopTest, HooksOverriddenInABaseClassReachEverySubclass) {
  auto o = Object::Create("o");
  auto* late = o->AddComponent<LateSubclass>();
  auto* physics = o->AddComponent<PhysicsSubclass>();
  Frames(3, 0.02f);
  EXPECT_EQ(late->lateFrames, 3);
  EXPECT_EQ(physics->steps, 3);
  EXPECT_EQ(physics->frames, 3);
}

// Removals in the middle of a frame loop, and the frames after them, when the lists are compacted.
TEST_F(FrameLoopTest, AComponentRemovedDuringAFrameGetsNoLaterHookAndTheOthersGoOn) {
  std::vector<std::string> seen;
  auto o = Object::Create("o");
  // Added before the victim so that its OnFrame runs first, while the victim's turn in the same
  // frame is still to come.
  auto* remover = o->AddComponent<RemoverOnFrame>();
  auto victim = std::make_shared<HookProbe>(seen, HookProbe::Hook::Frame, "victim", false);
  o->AddExisting(victim);
  o->AddExisting(std::make_shared<HookProbe>(seen, HookProbe::Hook::Frame, "after", false));
  remover->victim = victim->handle();
  // Gives up the test's own reference, which would otherwise keep the probe alive after its
  // removal.
  victim.reset();
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"after"}));
  EXPECT_FALSE(remover->victim);
  Frames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"after", "after", "after"}));
}

// A red sprite over the whole view, masked to the view's left half once its first-frame hook ran.
TEST_F(FrameLoopTest, ASceneLoadedAtTheEndOfAFrameIsFirstDrawnAfterItsFirstFrameHooks) {
  // The temporary stream closes at the end of its statement, so the picture is complete on disk
  // when the lambda returns.
  auto writePng = [&](const std::string& name, int w, int h, engine::Color32 c) {
    engine::Texture2D picture(w, h);
    picture.SetPixels32(std::vector<engine::Color32>(static_cast<std::size_t>(w * h), c));
    std::vector<std::uint8_t> png = picture.EncodeToPNG();
    std::filesystem::create_directories(game.path() / "game" / "resources");
    std::ofstream(game.path() / "game" / "resources" / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  };
  // At 100 pixels per unit the red picture is 11 by 8 units, and a camera with a half height of 4
  // sees 8 units. The mask is 5.5 units wide and centred at -2.75, so it spans x from -5.5 to 0,
  // the left half.
  writePng("red", 1100, 800, engine::Color32{255, 0, 0, 255});
  writePng("half", 550, 800, engine::Color32{255, 255, 255, 255});
  const std::string camera =
      R"({"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
          "components": [{"type": "Camera", "orthographicSize": 4, "backgroundColor": [0, 0, 0, 1]}]})";
  WriteScene("Before", "[" + camera + "]");
  WriteScene("Masked", "[" + camera + R"(,
      {"name": "Picture", "components": [{"type": "SpriteRenderer", "sprite": "red"}, {"type": "MaskOnFirstFrame"}]},
      {"name": "Mask", "position": [-2.75, 0, 0], "components": [{"type": "SpriteMask", "sprite": "half"}]}])");
  ASSERT_TRUE(engine->scenes().LoadScene("Before"));
  Frames(1);

  // Posting makes the load start from within the next frame instead of between two frames.
  engine->dispatcher().Post([this] { engine->scenes().LoadScene("Masked"); });
  const engine::ColorBuffer& screen = engine::RenderContext::Current().screen();
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1);
    int redLeft = 0, redRight = 0;
    for (int y = 0; y < screen.height; ++y)
      for (int x = 0; x < screen.width; ++x)
        if (screen.At(x, y) == engine::Color32{255, 0, 0, 255}) ++(x < screen.width / 2 ? redLeft : redRight);
    // Red on the right would mean the sprite was drawn before its hook switched the masking on.
    // Frame 0 may show no red at all, as the load is only requested in it; from frame 1 the left
    // half must show some.
    EXPECT_EQ(redRight, 0) << "frame " << frame << " shows the sprite outside its mask";
    if (frame > 0) {
      EXPECT_GT(redLeft, 0) << "frame " << frame << " should show the masked sprite";
    }
  }
  EXPECT_EQ(engine->scenes().activeScene().name(), "Masked");
}

}  // namespace
