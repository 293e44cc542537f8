#include "core/saved_data.h"
#include "engine/clock.h"
#include "engine/date_time.h"
#include "engine/engine.h"
#include "framework/play_obj.h"
#include "framework/status_bar.h"
#include "framework/status_bar_controller.h"
#include "framework_fixture.h"

using engine::Object;
using Vantor::PlayObj;
using Vantor::StatusBar;
using Vantor::StatusBarController;

namespace {

class StatusBarTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    engine->clock().SetUtcNow(engine::DateTime::FromParts(2026, 5, 1, 9, 0, 0, 0, engine::DateTime::Kind::Utc));
  }
  // A bar whose indicator has no visual: it decays, stores and applies its rules without a fill.
  StatusBar& MakeBar(const std::string& id, float lifetime, float initial) {
    auto indicator = Object::Create("indicator");
    auto o = Object::Create("bar");
    o->SetActive(false);
    auto* bar = o->AddComponent<StatusBar>();
    bar->id = id;
    bar->lifetime = lifetime;
    bar->initialValue = initial;
    bar->indicator = indicator;
    o->SetActive(true);
    return *bar;
  }
};

TEST_F(StatusBarTest, DecaysByLifetimePerHourAndStoresWhenDisabled) {
  StatusBar& bar = MakeBar("mood", 360, 1);  // 0.1 per second
  EXPECT_FLOAT_EQ(bar.m_value, 1);
  Frames(30, 0.1f);
  EXPECT_NEAR(bar.m_value, 0.7f, 1e-3f);
  Frames(100, 0.1f);
  EXPECT_FLOAT_EQ(bar.m_value, 0);  // clamped
  bar.m_value = 0.25f;
  bar.object().SetActive(false);
  EXPECT_FLOAT_EQ(StatusBarController::GetStatValue("mood"), 0.25f);
}

TEST_F(StatusBarTest, ThresholdRuleShowsAboveAndHidesAtTheValue) {
  auto o = Object::Create("flower");
  auto* p = o->AddComponent<PlayObj>();
  p->actionsOnStatusChange = {{"water", 50, PlayObj::VisibilityAction::Show}, {"other", 10, PlayObj::VisibilityAction::Hide}};
  StatusBar& bar = MakeBar("water", 0, 0.51f);
  bar.AddRule(*p);
  ASSERT_EQ(bar.valueIsHigherThan.size(), 1u);
  Frames(1);
  EXPECT_TRUE(p->visible);
  bar.m_value = 0.5f;
  bar.UpdateShowHideOnStat();
  EXPECT_FALSE(p->visible);
  EXPECT_FALSE(o->activeSelf());
}

TEST_F(StatusBarTest, ExactValueRuleRoundsHalvesToEvenAndStoresTheShowKey) {
  struct Case {
    float value;
    int isEqualTo;
    bool stored;
  };
  for (const Case c : {Case{0.335f, 34, true}, Case{0.325f, 32, true}, Case{0.325f, 33, false}}) {
    auto o = Object::Create("pot");
    auto* p = o->AddComponent<PlayObj>();
    p->objectID = "pot";
    p->showIfStatusIsOfSpecificValue = {{"soil", c.isEqualTo, PlayObj::VisibilityAction::Show}};
    o->SetActive(false);
    StatusBar& bar = MakeBar("soil", 0, 0);
    bar.m_value = c.value;
    Kestrova::SavedData::DeleteKey("pot_show_hide_eq");
    bar.AddRule(*p);
    EXPECT_EQ(o->activeSelf(), c.stored) << c.value << " " << c.isEqualTo;
    EXPECT_EQ(Kestrova::SavedData::GetInt("pot_show_hide_eq", -1), c.stored ? 1 : -1);
    engine::RemoveImmediate(&bar.object());
    engine::RemoveImmediate(o.get());
  }
}

TEST_F(StatusBarTest, RaiseThroughTheControllerWhileTheBarIsLiveIsKeptWhenTheBarStores) {
  StatusBar& bar = MakeBar("food", 360, 0.5f);
  Frames(10, 0.1f);  // falls to 0.4
  EXPECT_NEAR(StatusBarController::GetStatValue("food"), 0.4f, 1e-3f);  // reads the live value
  StatusBarController::SetStatValue("food", 0.9f);
  EXPECT_FLOAT_EQ(bar.m_value, 0.9f);
  bar.SaveState();
  bar.object().SetActive(false);
  EXPECT_FLOAT_EQ(StatusBarController::GetStatValue("food"), 0.9f);
}

// The bar stores its value and stamp when it goes; the next bar of the status lowers the value by the
// time away, measured on a time base that does not wrap (the 32-bit tick stamps wrap every 7 minutes).
TEST_F(StatusBarTest, CatchesUpForTheTimeAwayFromItsOwnStamp) {
  struct Case {
    const char* id;
    double minutesAway;
    float lifetime;
    float expected;
  };
  for (const Case c : {Case{"hour", 60, 1, 0}, Case{"half", 30, 1, 0.5f}, Case{"fast", 15, 2, 0.5f},
                       Case{"now", 0, 1, 1}, Case{"still", 90, 0, 1}}) {
    StatusBar& gone = MakeBar(c.id, c.lifetime, 1);
    engine::RemoveImmediate(&gone.object());  // stores 1 and the stamp
    engine->clock().Advance(c.minutesAway * 60);
    StatusBar& back = MakeBar(c.id, c.lifetime, 1);
    EXPECT_NEAR(back.m_value, c.expected, 1e-4f) << c.id;
    engine::RemoveImmediate(&back.object());
  }
  // A status whose bar never stored has had no time away.
  Kestrova::SavedData::SetString("fresh", "0.7");
  EXPECT_FLOAT_EQ(MakeBar("fresh", 1, 1).m_value, 0.7f);
}

}  // namespace
