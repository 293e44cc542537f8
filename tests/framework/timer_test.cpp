#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/text_mesh.h"
#include "engine/transform.h"
#include "framework/bars_container.h"
#include "framework/game_manager.h"
#include "framework/sprite_progress_bar.h"
#include "framework/timer.h"
#include "road_fixture.h"

using Vantor::GameManager;
using Vantor::Timer;

namespace {

constexpr float kQuarter = 0.25f;  // frame time: four frames to the second, exactly

// A scene of the small game whose timer object (id "timer") shows its time in its "Current Time" child.
class TimerTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    WriteScene("Timed", SceneJson("Template49", "4", "Scene2", true, R"(, "timerEnabled": true)", TimerJson("timer")));
    WriteScene("TwoTimers", SceneJson("Template49", "5", "Scene2", true, R"(, "timerEnabled": true)",
                                      TimerJson("first") + TimerJson("second")));
  }

  static std::string TimerJson(const std::string& id) {
    return R"(, {"name": ")" + id + R"(", "id": ")" + id + R"(",
        "components": [{"type": "Timer", "text": {"ref": ")" + id + R"(/Current Time"}}],
        "children": [{"name": "Current Time", "components": [{"type": "TextMesh", "text": "-"}]}]})";
  }

  // Opens a scene and lets the first reveal finish.
  void OpenRevealed(const std::string& scene) {
    Open(scene);
    GameFrames(40);
  }
  static Timer* TimerOn(const std::string& objectName) {
    engine::Object* o = engine::Object::Find(objectName);
    return o ? o->GetComponent<Timer>() : nullptr;
  }
  static std::string Shown(Timer& timer) { return timer.text ? timer.text->text : "<no text>"; }
  // The texts shown at each quarter-second frame, one entry per frame.
  std::vector<std::string> ShownOverFrames(Timer& timer, int frames) {
    const engine::Handle<Timer> handle = timer.HandleAs<Timer>();
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      GameFrame(kQuarter);
      seen.push_back(handle ? Shown(*handle) : "<gone>");
    }
    return seen;
  }
  // Lets a started scene load finish.
  void SettleLoad() {
    for (int i = 0; i < 60 && GameManager::s_isLoadingScene; ++i) GameFrame();
    GameFrames(2);
  }
};

TEST_F(TimerTest, CountsDownOneRealSecondApartAndEndsASecondAfterOne) {
  OpenRevealed("Timed");
  Timer* timer = TimerOn("timer");
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(timer->text);
  auto* childRenderer = engine::Object::Find("timer")->FindChild(Timer::CURRENT_TIME_CHILD)->GetComponent<engine::TextMesh>();
  EXPECT_EQ(childRenderer->sortingOrder, 3);
  EXPECT_EQ(childRenderer->sortingLayerName, "UI");

  const engine::Handle<engine::Object> timerObject = timer->objectHandle();
  engine->time().timeScale = 0;  // a paused game does not stop the countdown
  timer->AddTime(3);
  EXPECT_EQ(Shown(*timer), "3");
  const std::vector<std::string> expected = {"3", "3", "3", "2", "2", "2", "2", "1", "1", "1", "1"};
  EXPECT_EQ(ShownOverFrames(*timer, 11), expected);
  ASSERT_TRUE(timerObject);
  EXPECT_TRUE(GameManager::instance->timerEnabled);
  EXPECT_FALSE(GameManager::s_isLoadingScene);

  GameFrame(kQuarter);  // one second after showing 1
  EXPECT_FALSE(timerObject);
  EXPECT_FALSE(GameManager::instance->timerEnabled);
  engine->time().timeScale = 1;
  SettleLoad();
  EXPECT_EQ(Active(), "Scene2");
}

TEST_F(TimerTest, NoTimeLeftEndsAtOnceWithoutShowingANumber) {
  OpenRevealed("Timed");
  Timer* timer = TimerOn("timer");
  ASSERT_NE(timer, nullptr);
  const engine::Handle<engine::Object> timerObject = timer->objectHandle();
  timer->AddTime(0);
  EXPECT_EQ(Shown(*timer), "-");
  EXPECT_FALSE(timer->isCounting());
  EXPECT_FALSE(GameManager::instance->timerEnabled);
  EXPECT_TRUE(GameManager::s_isLoadingScene);
  GameFrame(kQuarter);
  EXPECT_FALSE(timerObject);
  SettleLoad();
  EXPECT_EQ(Active(), "Scene2");
}

TEST_F(TimerTest, RestartingTimerCoversTheScreenThenReloadsTheSceneHalfASecondLater) {
  OpenRevealed("Timed");
  Timer* timer = TimerOn("timer");
  ASSERT_NE(timer, nullptr);
  timer->restartSceneOnTimerEnd = true;
  // Kept across loads as the bars container keeps it: only the timer itself can remove it.
  engine::KeepAcrossLoads(&timer->object());
  const engine::Handle<engine::Object> timerObject = timer->objectHandle();
  auto marker = engine::Object::Create("marker");  // gone once the scene is loaded again

  timer->AddTime(1);
  for (int i = 0; i < 4; ++i) GameFrame(kQuarter);
  EXPECT_EQ(Overlay().mode(), Vantor::SceneFadeOverlay::Mode::IN);
  EXPECT_TRUE(GameManager::instance->timerEnabled);  // a restart keeps the game's timer on
  GameFrame(kQuarter);
  EXPECT_TRUE(marker);
  EXPECT_TRUE(timerObject);
  GameFrame(kQuarter);  // 0.5 s after the end
  EXPECT_FALSE(marker);
  EXPECT_FALSE(timerObject);
  EXPECT_EQ(Active(), "Timed");
  EXPECT_EQ(Overlay().mode(), Vantor::SceneFadeOverlay::Mode::OUT);
  EXPECT_NE(TimerOn("timer"), nullptr);  // the reloaded scene's own timer
}

TEST_F(TimerTest, StoppedTimerSwitchesTheGamesTimerOffAndGoesWithoutLeavingTheScene) {
  OpenRevealed("Timed");
  Timer* timer = TimerOn("timer");
  ASSERT_NE(timer, nullptr);
  const engine::Handle<engine::Object> timerObject = timer->objectHandle();
  timer->AddTime(3);
  GameFrame(kQuarter);
  timer->StopTimer();
  EXPECT_FALSE(timer->isCounting());
  EXPECT_FALSE(GameManager::instance->timerEnabled);
  GameFrame(kQuarter);
  EXPECT_FALSE(timerObject);
  for (int i = 0; i < 20; ++i) GameFrame(kQuarter);
  EXPECT_FALSE(GameManager::s_isLoadingScene);
  EXPECT_EQ(Active(), "Timed");
}

// Kept across loads as the bars container keeps it, a countdown still running when its scene is left
// (by the home button) goes with that scene instead of loading the next scene over the one shown.
TEST_F(TimerTest, ACountdownKeptAcrossLoadsGoesWhenItsSceneIsLeft) {
  OpenRevealed("Timed");
  Timer* timer = TimerOn("timer");
  ASSERT_NE(timer, nullptr);
  engine::KeepAcrossLoads(&timer->object());
  const engine::Handle<engine::Object> timerObject = timer->objectHandle();
  timer->AddTime(3);
  GameFrame(kQuarter);
  Open("Scene2");
  SettleLoad();
  EXPECT_FALSE(timerObject);
  for (int i = 0; i < 24; ++i) GameFrame(kQuarter);  // twice the time that was left
  EXPECT_FALSE(GameManager::s_isLoadingScene);
  EXPECT_EQ(Active(), "Scene2");
}

TEST_F(TimerTest, EndingTimerRemovesItselfNotTheScenesFirstTimer) {
  OpenRevealed("TwoTimers");
  Timer* first = TimerOn("first");
  Timer* second = TimerOn("second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const engine::Handle<engine::Object> firstObject = first->objectHandle();
  const engine::Handle<engine::Object> secondObject = second->objectHandle();
  second->AddTime(1);
  for (int i = 0; i < 5; ++i) GameFrame(kQuarter);
  EXPECT_FALSE(secondObject);
  EXPECT_TRUE(firstObject);
}

TEST_F(TimerTest, AddingTimeAgainRestartsTheOneCountdown) {
  OpenRevealed("Timed");
  Timer* timer = TimerOn("timer");
  ASSERT_NE(timer, nullptr);
  timer->AddTime(3);
  GameFrame(kQuarter);
  timer->AddTime(2);
  EXPECT_EQ(Shown(*timer), "2");
  // One second drops the number by one, not by two.
  const std::vector<std::string> expected = {"2", "2", "2", "1"};
  EXPECT_EQ(ShownOverFrames(*timer, 4), expected);
}

TEST_F(TimerTest, BarsContainerPlacesTheTextTimerOnlyWithoutATimerBar) {
  for (const bool withBar : {false, true}) {
    auto gm = engine::Object::Create("gm");
    auto* manager = gm->AddComponent<GameManager>();
    manager->coinsEnabled = false;
    manager->timerEnabled = true;
    auto timerObject = engine::Object::Create("timer");
    timerObject->AddComponent<Timer>();
    engine::Handle<engine::Object> bar;
    if (withBar) {
      bar = engine::Object::Create("bar");
      bar->AddComponent<Vantor::SpriteProgressBar>();
    }
    auto container = engine::Object::Create("Systems Container");
    auto* bars = container->AddComponent<Vantor::BarsContainer>();
    bars->Init();
    EXPECT_EQ(bars->state, Vantor::BarsContainer::TIMER_ENABLED);
    EXPECT_TRUE(bars->timerBar);
    EXPECT_EQ(timerObject->parent(), withBar ? nullptr : container.get()) << withBar;
    if (withBar) {
      EXPECT_EQ(bar->parent(), container.get());
    }
    for (auto* o : {gm.get(), timerObject.get(), bar.get(), container.get()})
      if (o) engine::RemoveImmediate(o);
    GameManager::ResetForTests();
  }
}

}  // namespace
