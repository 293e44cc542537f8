/*
 * Drives animators and clip players through fixed 0.1-second frames and checks which state is
 * current, how far it has run and in which frame its events arrive. A listener component on the
 * same object writes down events as text with the engine's frame number, so one comparison covers
 * order, argument and timing. The controller comes from JSON that the fixture writes to the game's
 * resource folder, and it must be written before a test loads it or a scene that names it.
 * Expected values follow from counting frames since the state or clip began.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/component_registry.h"
#include "engine/resources.h"
#include "engine_fixture.h"

using engine::Animator;
using engine::ClipAnimation;
using engine::Object;

namespace {

// Records the animation events its object receives, with the frame they arrive in.
class EventLog : public engine::Component {
  ENGINE_CLASS(EventLog, engine::Component)
 public:
  std::vector<std::string> got;
  // Events name their target as text, so these strings must match the "function" values in the
  // JSON.
  static void Describe(engine::ComponentBuilder<EventLog>& d) {
    d.Method("OnStep", &EventLog::OnStep).Method("OnEnd", &EventLog::OnEnd).Method("OnHit", &EventLog::OnHit);
  }
  // The argument is the event's "string" value, so "left" at frame 3 becomes "step:left@3".
  void OnStep(std::string side) { got.push_back("step:" + side + "@" + Frame()); }
  void OnEnd() { got.push_back("end@" + Frame()); }
  void OnHit() { got.push_back("hit@" + Frame()); }
  // Reads the count from the engine current at the time of the call, so entries show the frame of
  // delivery.
  static std::string Frame() { return std::to_string(engine::Engine::Current().time().frameCount); }
};

}  // namespace

// Registration lets scene data create the component from the type name "EventLog".
ENGINE_REGISTER_COMPONENT(EventLog);

namespace {

// The intro's end event sits exactly at its length and idle's event at time zero, so the change of
// state must deliver both. The state wave has neither a loop nor a next state, which makes it the
// case for stopping at the end.
constexpr const char* kController = R"({
  "defaultState": "intro",
  "states": [
    {"name": "intro", "length": 0.5, "next": "idle",
     "events": [{"time": 0.2, "function": "OnStep", "string": "left"}, {"time": 0.5, "function": "OnEnd"}]},
    {"name": "idle", "length": 0.4, "loop": true, "events": [{"time": 0.0, "function": "OnStep", "string": "idle"}]},
    {"name": "wave", "length": 1.0}
  ]})";

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game.Write("game/resources/Anim/logo.controller.json", kController);
  }
  // Hands the log back through the pointer argument. The log goes on the same object as the
  // animator because events are delivered to that object's components.
  Animator* NewAnimator(EventLog** log) {
    auto o = Object::Create("logo");
    *log = o->AddComponent<EventLog>();
    auto* a = o->AddComponent<Animator>();
    a->controller = engine->resources().Load<engine::AnimatorController>("Anim/logo");
    return a;
  }
};

TEST_F(AnimatorTest, StateEndsAtItsLengthFiringEventsAtTheirTimes) {
  EventLog* log = nullptr;
  auto* a = NewAnimator(&log);
  ASSERT_NE(a->controller, nullptr);
  engine->Step(0.1f);  // controller set after enabling: the default state starts in this frame
  EXPECT_EQ(a->currentStateName(), "intro");
  Frames(1, 0.1f);
  EXPECT_TRUE(log->got.empty());
  Frames(1, 0.1f);  // 0.2 in
  EXPECT_EQ(log->got, (std::vector<std::string>{"step:left@3"}));
  // Frames 4 and 5 bring the state to 0.4 of 0.5 seconds, which is 0.8 normalized.
  Frames(2, 0.1f);
  EXPECT_EQ(a->currentStateName(), "intro");
  EXPECT_NEAR(a->normalizedTime(), 0.8f, 1e-5f);
  Frames(1, 0.1f);  // 0.5: the state ends, its end event fires and the next state begins
  EXPECT_EQ(a->currentStateName(), "idle");
  EXPECT_EQ(log->got, (std::vector<std::string>{"step:left@3", "end@6", "step:idle@6"}));
  // Frames 7 to 10 add 0.4 seconds, idle's full length, so its event at time zero fires again.
  // Normalized time reads 1.0 here and does not wrap back to 0.
  Frames(4, 0.1f);  // one pass of the repeating state
  EXPECT_EQ(log->got.back(), "step:idle@10");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, PlayStopDisableAndUnknownStates) {
  EventLog* log = nullptr;
  auto* a = NewAnimator(&log);
  // An explicit Play before the first frame counts that frame too: three frames give 0.3 of a
  // one-second state. A default state starting in its first frame is still at zero after it.
  a->Play("wave");
  Frames(3, 0.1f);
  EXPECT_NEAR(a->normalizedTime(), 0.3f, 1e-5f);
  a->Stop();
  Frames(2, 0.1f);
  EXPECT_NEAR(a->normalizedTime(), 0.3f, 1e-5f);
  // The third argument is a normalized start time. Disabling straight afterwards must hold it at
  // 0.5 and not reset it.
  a->Play("wave", 0, 0.5f);
  a->SetEnabled(false);
  Frames(2, 0.1f);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-5f);
  a->SetEnabled(true);
  Frames(20, 0.1f);  // a state with no next one stays at its end
  EXPECT_EQ(a->currentStateName(), "wave");
  EXPECT_NEAR(a->normalizedTime(), 1.0f, 1e-5f);
  // An unknown name is logged and leaves the current state as it was.
  a->Play("missing");
  EXPECT_EQ(a->currentStateName(), "wave");
  EXPECT_TRUE(LoggedContaining("no state 'missing'"));
  EXPECT_TRUE(a->HasState(0, "idle"));
  // The states belong to layer 0, so the same name is not found in layer 1.
  EXPECT_FALSE(a->HasState(1, "idle"));
}

TEST_F(AnimatorTest, SceneDataControllerStartsInDefaultState) {
  WriteScene("s", R"([{"name": "logo", "components": [{"type": "EventLog"}, {"type": "Animator", "controller": "Anim/logo"}]}])");
  engine->scenes().LoadScene("s");
  Frames(1, 0.1f);
  auto* a = Object::Find("logo")->GetComponent<Animator>();
  EXPECT_EQ(a->currentStateName(), "intro");
  // Six more frames pass the 0.5-second intro whether or not the loading frame counted, and end
  // well inside idle.
  Frames(6, 0.1f);
  EXPECT_EQ(a->currentStateName(), "idle");
}

TEST_F(AnimatorTest, MalformedControllerIsLoggedAndGivesNothing) {
  // The state lacks a name, which makes the whole controller unusable. The log has to mention the
  // file so that its writer can find it.
  game.Write("game/resources/bad.controller.json", R"({"states": [{"length": 1}]})");
  EXPECT_EQ(engine->resources().Load<engine::AnimatorController>("bad"), nullptr);
  EXPECT_TRUE(LoggedContaining("bad.controller.json"));
}

TEST_F(AnimatorTest, ClipAnimationPlaysByNameFiresEventsAndStopsAtItsEnd) {
  game.Write("game/resources/Anim/hit.anim.json", R"({"length": 0.3, "events": [{"time": 0.1, "function": "OnHit"}]})");
  auto o = Object::Create("box");
  auto* log = o->AddComponent<EventLog>();
  auto* anim = o->AddComponent<ClipAnimation>();
  // A clip put straight into the list is found by its resource name without the folder, here
  // "hit".
  anim->clips.push_back(engine->resources().Load<engine::AnimationClip>("Anim/hit"));
  anim->AddClip(engine::AnimationClip::Create("spin", 1.0f, true), "spin");
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_TRUE(anim->Play("hit"));
  EXPECT_TRUE(anim->IsPlaying("hit"));
  Frames(1, 0.1f);
  EXPECT_EQ(log->got, (std::vector<std::string>{"hit@1"}));
  Frames(1, 0.1f);
  EXPECT_TRUE(anim->isPlaying());
  // The third frame reaches the length of 0.3, and a clip that does not loop stops there.
  Frames(1, 0.1f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_TRUE(anim->Play("spin"));
  // Three seconds are three passes of the looping one-second clip, which must still be playing.
  Frames(30, 0.1f);
  EXPECT_TRUE(anim->IsPlaying("spin"));
  EXPECT_FALSE(anim->Play("nothing"));
}

}  // namespace
