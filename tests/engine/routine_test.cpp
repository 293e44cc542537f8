/*
 * Drives coroutines on a live component and checks when they advance, by appending words to a log
 * and comparing it after a known number of simulated frames. The component's routines are passed
 * to StartRoutine, which runs them to their first wait. From there they move on only as Frames
 * advances the engine. The returned handle and the engine's running count show whether a routine
 * is still alive.
 */
#include "engine/routine_runner.h"
#include "engine_fixture.h"

using engine::Object;

namespace {

class Runner : public engine::Component {
 public:
  std::vector<std::string> log;

  engine::Routine Steps() {
    log.push_back("start");
    co_await engine::WaitFrame{};
    log.push_back("frame");
    co_await engine::WaitSeconds{0.1f};
    log.push_back("seconds");
    co_await Nested();
    log.push_back("after nested");
  }
  engine::Routine Nested() {
    log.push_back("nested");
    co_await engine::WaitFrame{};
    log.push_back("nested done");
  }
  engine::Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await engine::WaitFrame{};
    }
  }
  // The lambda copies the pointer, not the bool, so the bool must outlive the wait.
  engine::Routine Until(bool* flag) {
    co_await engine::WaitUntil{[flag] { return *flag; }};
    log.push_back("flag");
  }
  engine::Routine Throws() {
    co_await engine::WaitFrame{};
    throw std::runtime_error("routine failed");
  }
};

class RoutineTest : public EngineTest {};

TEST_F(RoutineTest, WaitsForFramesSecondsAndNestedRoutines) {
  auto o = Object::Create("o");
  auto* r = o->AddComponent<Runner>();
  auto handle = r->StartRoutine(r->Steps());
  EXPECT_EQ(r->log, (std::vector<std::string>{"start"}));  // runs at once up to its first wait
  Frames(1, 0.02f);
  EXPECT_EQ(r->log.back(), "frame");
  Frames(4, 0.02f);  // 0.08 s of the 0.1 s wait
  EXPECT_EQ(r->log.back(), "frame");
  // The wait began in frame 1, so this sixth frame brings it to 5 × 0.02 = 0.1 s and Nested runs
  // at once to its own wait.
  Frames(1, 0.02f);
  EXPECT_EQ(r->log.back(), "nested");
  Frames(1, 0.02f);
  EXPECT_EQ(r->log.back(), "nested done");
  EXPECT_TRUE(handle.IsRunning());
  // The outer routine resumes one frame after the nested one finishes, not in the same frame.
  Frames(1, 0.02f);
  EXPECT_EQ(r->log.back(), "after nested");
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndConditionsArePolled) {
  auto o = Object::Create("o");
  auto* r = o->AddComponent<Runner>();
  bool flag = false;
  r->StartRoutine(r->Until(&flag));
  Frames(3);
  EXPECT_TRUE(r->log.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"flag"}));

  engine->time().timeScale = 0;
  r->log.clear();
  r->StartRoutine(r->Steps());
  // WaitFrame still ends under a zero time scale, but 0.4 s of unscaled frames add nothing to the
  // seconds wait.
  Frames(20, 0.02f);
  EXPECT_EQ(r->log.back(), "frame");  // frozen time never ends the seconds wait
}

TEST_F(RoutineTest, SeveralRoutinesStopWithHandleComponentOrDeactivation) {
  auto o = Object::Create("o");
  auto* r = o->AddComponent<Runner>();
  auto a = r->StartRoutine(r->Forever());
  auto b = r->StartRoutine(r->Forever());
  Frames(1);
  // Two ticks come from starting and two from the frame; with one routine stopped, the next frame
  // adds just one.
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 4);
  a.Stop();
  EXPECT_FALSE(a.IsRunning());
  Frames(1);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 5);

  o->SetActive(false);
  EXPECT_EQ(engine->routines().runningCount(), 0u);
  EXPECT_FALSE(b.IsRunning());
  o->SetActive(true);
  auto c = r->StartRoutine(r->Forever());
  engine::RemoveImmediate(r);
  Frames(2);
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(engine->routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutineOnInactiveObjectDoesNotStartAndExceptionsAreLogged) {
  auto o = Object::Create("o");
  auto* r = o->AddComponent<Runner>();
  auto thrower = r->StartRoutine(r->Throws());
  Frames(1);
  EXPECT_FALSE(thrower.IsRunning());
  EXPECT_TRUE(LoggedContaining("routine failed"));

  o->SetActive(false);
  auto none = r->StartRoutine(r->Forever());
  EXPECT_FALSE(none.IsRunning());
  // Forever logs before its first wait, so an empty log proves its body never ran.
  EXPECT_TRUE(r->log.empty());
}

}  // namespace
