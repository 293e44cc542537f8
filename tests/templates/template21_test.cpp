#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "event_log.h"
#include "framework/status_bar_controller.h"
#include "template_fixture.h"
#include "templates/play/template21.h"
#include "templates/play/template21_object.h"
#include "templates/play/template21_tool.h"

using engine::Vector3;
using Vantor::PlayObj;
using Vantor::StatusBarController;
using Vantor::Template;
using Vantor::Template21;
using Vantor::Template21Object;
using Vantor::Template21Tool;

namespace {

constexpr int kCorrect = 3;
constexpr int kWrong = 4;

// A tap scene in miniature: the template on the camera, whose correct action raises the status bar
// "happy" by 25 points, tappable objects and tools. Tools go in before the objects, as in scene data,
// where every object is built before any is created.
class Template21Test : public TemplateTest {
 protected:
  Template21& Tap21() {
    Template21& t = MakeTemplate<Template21>();
    t.statusIncreaseOnCorrectAction = {{25, "happy"}};
    happyBefore = StatusBarController::GetStatValue("happy");
    return t;
  }
  Template21Object& Tappable(const std::string& name, Vector3 at, int subtype, int coinsValue = 0, int expValue = 0) {
    PlayObj& obj = Obj(name, at);
    obj.subtype = subtype;
    auto* t = obj.object().AddComponent<Template21Object>();
    t->coinsValue = coinsValue;
    t->expValue = expValue;
    return *t;
  }
  // A tool at `at` whose carry point lies at `carry` in its local space.
  Template21Tool& Tool(const std::string& name, Vector3 at, engine::Vector2 carry, float reach) {
    engine::Object& o = Item(name, at);
    o.SetActive(false);
    auto* tool = o.AddComponent<Template21Tool>();
    tool->areaOffset = carry;
    tool->toolScale = reach;
    o.SetActive(true);
    return *tool;
  }
  float Happy() const { return StatusBarController::GetStatValue("happy") - happyBefore; }
  static bool Ending(const Template& t) {
    return t.state == Template::STAT_TIMEOUT || t.state == Template::STAT_COMPLETED;
  }
  static bool Lists(const Template21Tool& tool, const Template21Object& obj) {
    return std::any_of(tool.clickables.begin(), tool.clickables.end(), [&](const auto& h) { return h.get() == &obj; });
  }

  float happyBefore = 0;
};

TEST_F(Template21Test, ATapTakesTheObjectOnceWithItsEventsSoundAndPaymentWhateverItsSubtype) {
  struct Case {
    const char* what;
    int subtype;
    Event result;
    float happy;  // the status bar's rise when the result is raised
  };
  const std::vector<Case> cases = {
      {"correct", kCorrect, Event::CORRECT, 0.25f},
      {"wrong", kWrong, Event::WRONG, 0},
      {"neutral", 7, Event::NONE, 0},
  };
  Template21& t = Tap21();
  Tappable("left", Vector3(4, 3, 0), kCorrect);  // keeps play going
  Step();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Template21Object& obj = Tappable(c.what, Vector3(-3.0f + 2.0f * static_cast<float>(n++), 0, 0), c.subtype, 5, 3);
    auto clip = engine::AudioClip::Create(std::string("click_") + c.what, 1);
    obj.clickSound->audioClip = clip;
    EventLog& log = EventLog::On(*obj.m_playObj);
    float happyAtResult = -1;
    log.also = [&](Event key) {
      if (key == c.result && happyAtResult < 0) happyAtResult = Happy();
    };
    const float happyStart = Happy();
    const int coinsBefore = coins->Coins();
    const int expBefore = levels->experience;
    Step();

    Tap(*obj.m_playObj);
    EXPECT_TRUE(obj.isCompleted());
    ASSERT_GE(log.heard.size(), 2u);
    EXPECT_EQ(log.heard.back(), c.result);
    EXPECT_EQ(log.heard[log.heard.size() - 2], Event::CLICK);
    EXPECT_NEAR(happyAtResult - happyStart, c.happy, 1e-5) << "the bars rise before the result is raised";
    EXPECT_EQ(Playing(clip), 1);
    EXPECT_EQ(coins->Coins() - coinsBefore, 5);
    EXPECT_EQ(levels->experience - expBefore, 3);
    ASSERT_FALSE(CoinStarts().empty());
    EXPECT_NEAR(CoinStarts().back().x, obj.transform().position().x, 1e-4) << "the coins fly from the object";
    EXPECT_FALSE(obj._collider->enabled());

    // Taken is taken: another take (a tool, a contact, a subclass) raises and pays nothing more.
    const std::size_t heard = log.heard.size();
    obj.SetClick();
    EXPECT_EQ(log.heard.size(), heard);
    EXPECT_EQ(coins->Coins() - coinsBefore, 5);
    EXPECT_EQ(levels->experience - expBefore, 3);
    EXPECT_EQ(t.state, Template::STAT_ENABLED);
  }
}

TEST_F(Template21Test, PlayEndsOnceNoCorrectObjectIsLeftWhateverWrongAndNeutralOnesDo) {
  Template21& t = Tap21();
  Template21Object& a = Tappable("a", Vector3(-2, 0, 0), kCorrect);
  Template21Object& b = Tappable("b", Vector3(0, 0, 0), kCorrect);
  Tappable("wrong", Vector3(2, 0, 0), kWrong);
  Tappable("neutral", Vector3(2, 2, 0), 0);
  Step();
  ASSERT_EQ(t.m_objects.size(), 4u);
  Tap(*a.m_playObj);
  EXPECT_TRUE(t.CheckIfTapObjLeft());
  EXPECT_EQ(t.state, Template::STAT_ENABLED);
  Tap(*b.m_playObj);
  EXPECT_FALSE(t.CheckIfTapObjLeft());
  EXPECT_TRUE(Ending(t)) << "untaken wrong and neutral objects do not hold up the end";
}

TEST_F(Template21Test, ASceneWithoutCorrectObjectsEndsInItsFirstFrame) {
  Template21& t = Tap21();
  Tappable("wrong", Vector3(2, 0, 0), kWrong);
  Step();
  EXPECT_TRUE(Ending(t));
}

TEST_F(Template21Test, TheAutoEndTimerEndsPlayWhileCorrectObjectsRemain) {
  struct Case {
    float armed;
    float seconds;
  };
  for (const Case& c : {Case{0, 4}, Case{1.5f, 1.5f}}) {
    SCOPED_TRACE(c.armed);
    Template21& t = Tap21();
    Tappable("left", Vector3(0, 0, 0), kCorrect);
    t.AddAutoEndTimer(c.armed);
    EXPECT_TRUE(t.autoEnd);
    EXPECT_FLOAT_EQ(t.currentTimer, c.seconds);
    const int frames = static_cast<int>(c.seconds * 60.0f + 0.5f);
    Step(frames - 2);
    EXPECT_EQ(t.state, Template::STAT_ENABLED);
    Step(3);
    EXPECT_TRUE(Ending(t));
    engine::RemoveImmediate(&t);
    engine::RemoveImmediate(engine::Object::Find("left"));
  }
}

TEST_F(Template21Test, AToolTakesOneObjectPerDragEventTapsTakeNoneAndAtTheEndToolsGlideHome) {
  Template21& t = Tap21();
  // The carry point lies 1 right of the tool.
  Template21Tool& tool = Tool("tool", Vector3(-4, -2, 0), engine::Vector2(1, 0), 0.6f);
  Template21Tool& other = Tool("other", Vector3(4, -3, 0), engine::Vector2(0, 0), 0.6f);
  Template21Object& a = Tappable("a", Vector3(0, 0, 0), kCorrect, 2);
  Template21Object& b = Tappable("b", Vector3(0.2f, 0.1f, 0), kCorrect, 2);
  Template21Object& last = Tappable("last", Vector3(0, 3, 0), kCorrect, 2);
  Step();
  ASSERT_EQ(t.tools.size(), 2u);
  ASSERT_EQ(tool.clickables.size(), 3u);
  EXPECT_FALSE(a.interactable);
  EXPECT_FALSE(a.m_playObj->inputAllowed);
  Tap(*a.m_playObj);
  EXPECT_FALSE(a.isCompleted()) << "with a tool in the scene a tap takes nothing";

  // The drag begins with the finger 0.2 right of where it pressed: the tool keeps that offset, so the
  // carry point lies 0.8 right of the finger. It comes within reach of both a and b at once; the reach
  // is measured from where the tool is drawn, which follows the finger a frame later.
  Grab(Vector3(-4, -2, 0));
  MoveFinger(Vector3(-3.8f, -2, 0), Vector3(-2, 0, 0), 5);
  Finger(Vector3(-0.6f, 0, 0), true);
  Step();
  EXPECT_FALSE(a.isCompleted());
  Finger(Vector3(-0.58f, 0, 0), true);
  Step();
  EXPECT_TRUE(a.isCompleted()) << "the first in reach";
  EXPECT_FALSE(b.isCompleted()) << "in reach too, but one object per drag event";
  EXPECT_EQ(coins->Coins(), 2);
  EXPECT_FALSE(Lists(tool, a));
  EXPECT_FALSE(Lists(other, a)) << "a taken object leaves every tool's list";
  Finger(Vector3(-0.56f, 0, 0), true);
  Step();
  EXPECT_TRUE(b.isCompleted());
  EXPECT_EQ(coins->Coins(), 4);
  EXPECT_EQ(t.state, Template::STAT_ENABLED);

  MoveFinger(Vector3(-0.56f, 0, 0), Vector3(-0.8f, 3, 0), 10);
  EXPECT_TRUE(last.isCompleted());
  EXPECT_EQ(coins->Coins(), 6);
  EXPECT_EQ(t.state, Template21::STAT_WAITING_TO_RETURN_TOOL);
  EXPECT_TRUE(tool.dragDisabled);
  EXPECT_FALSE(tool.GetComponent<engine::Collider2D>()->enabled());
  // The finger holds on, but the tool glides home (20 units a second) and play ends once it is there.
  Step(int(3.0f / 20.0f * 60.0f));
  EXPECT_EQ(t.state, Template21::STAT_WAITING_TO_RETURN_TOOL) << "still more than 0.5 away";
  ASSERT_TRUE(StepUntil([&] { return Ending(t); }, 60));
  EXPECT_LT((tool.transform().position() - Vector3(-4, -2, 0)).Magnitude(), 0.5f + 20.0f / 60.0f);
}

TEST_F(Template21Test, AToolsContactTakesTheObjectAndPaysOnce) {
  Tap21();
  Template21Tool& tool = Tool("tool", Vector3(-4, 0, 0), engine::Vector2(0, 0), 0);  // no reach: only contact
  auto* body = tool.object().AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::BodyType2D::Kinematic);
  body->SetUseFullKinematicContacts(true);
  Template21Object& obj = Tappable("obj", Vector3(0, 0, 0), kCorrect, 10, 4);
  Tappable("left", Vector3(0, 4, 0), kCorrect);
  Step();
  Grab(Vector3(-4, 0, 0));
  MoveFinger(Vector3(-3.8f, 0, 0), Vector3(0.2f, 0, 0), 10);
  EXPECT_TRUE(obj.isCompleted());
  EXPECT_EQ(coins->Coins(), 10);
  EXPECT_EQ(levels->experience, 4);
  EXPECT_FALSE(Lists(tool, obj));

  // A contact reported once more (another collider of the tool) pays nothing.
  engine::Collision2D again;
  again.own = obj._collider.get();
  again.other = tool.GetComponent<engine::Collider2D>();
  obj.OnContactBegin(again);
  EXPECT_EQ(coins->Coins(), 10);
  EXPECT_EQ(levels->experience, 4);
}

}  // namespace
