/*
 * Plays small find-and-click scenes with real taps and checks which object is active, what a click
 * changes on it and on its indicator, and when play ends. A clickable and an indicator belong
 * together when objID equals objectLink; the link is made in the first frame, so tests build both
 * before calling Game or TimedGame. In sequence mode the unfound indicator of greatest z picks the
 * next object, while in free mode every object that is not fake is active from the start. The last
 * tests follow the countdown timer from setup to removal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "event_log.h"
#include "framework/bars_container.h"
#include "framework/timer.h"
#include "template_fixture.h"
#include "templates/play/template55.h"
#include "templates/play/template55_clickable.h"
#include "templates/play/template55_indicator.h"

using engine::Vector3;
using Vantor::PlayObj;
using Vantor::Template;
using Vantor::Template55;
using Clickable = Vantor::Template55Clickable;
using Indicator = Vantor::Template55Indicator;

namespace {

// Each call makes a new sprite, so the fixture's four pictures differ as pointers and a test can
// tell by identity which one is shown. The pixels don't matter.
std::shared_ptr<engine::Sprite> Picture() {
  return engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2));
}

// A find-and-click scene: clickables 1.5 apart on y 1 and indicators on y −3, each with its play
// object and a log of its events; a game manager with the coin and level bars.
class Template55Test : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    manager = &Manager();
  }

  // An object with a sprite (its own picture), a play object and a size-1 box collider.
  engine::Object& Thing(const std::string& name, Vector3 at, bool meshOnly = false) {
    auto o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    if (meshOnly)
      o->AddComponent<engine::MeshRenderer>();
    else
      o->AddComponent<engine::SpriteRenderer>()->sprite = own;
    // The log listens from creation, so events sent in the template's first frame are counted by
    // CodeAni too.
    EventLog::On(*o->AddComponent<PlayObj>());
    o->AddComponent<engine::BoxCollider2D>();
    return *o;
  }
  Clickable& MakeClickable(const std::string& objID, bool fake = false, bool meshOnly = false) {
    // The place comes from the count before this one is added: the first is at -3, the second at
    // -1.5, the third at 0. With colliders of size 1, the 1.5 spacing keeps a tap on one object
    // off its neighbours.
    const float x = -3 + 1.5f * static_cast<float>(clickables.size());
    auto* c = Thing("find_" + objID, Vector3(x, 1, 0), meshOnly).AddComponent<Clickable>();
    c->objID = objID;
    c->fake = fake;
    c->activeSprite = active;
    c->clickedSprite = clicked;
    clickables.push_back(c);
    return *c;
  }
  // z is the rank in sequence mode, so tests set the order of play with it; the greatest goes
  // first.
  Indicator& MakeIndicator(const std::string& link, float z) {
    const float x = -3 + 1.5f * static_cast<float>(indicators.size());
    auto* i = Thing("show_" + link, Vector3(x, -3, z)).AddComponent<Indicator>();
    i->objectLink = link;
    i->clickedCorrectSprite = found;
    indicators.push_back(i);
    return *i;
  }
  // The template on the camera, its first frame run.
  Template55& Game(bool sequence, int timer = 0) {
    Template55& t = MakeTemplate<Template55>();
    // The fields are set between creation and the first frame, which is early enough for the mode.
    t.mustClickInSequence = sequence;
    t.timer = timer;
    Step();
    game = &t;
    return t;
  }
  // Same, with the countdown read at creation.
  Template55& TimedGame(int timer) {
    auto* cam = &camera->object();
    // Adding the component to an inactive camera holds back its start-up, so the timer value is
    // already there when SetActive(true) runs it.
    cam->SetActive(false);
    Template55* t = cam->AddComponent<Template55>();
    t->timer = timer;
    cam->SetActive(true);
    Step();
    game = t;
    return *t;
  }
  // Goes through the pointer and the collider, so an object whose collider is off takes no click.
  void Click(Clickable& c) { Tap(*c.object().GetComponent<PlayObj>()); }
  static int CodeAni(const engine::Component& c) {
    const auto& heard = c.object().GetComponent<EventLog>()->heard;
    return static_cast<int>(std::count(heard.begin(), heard.end(), PlayObj::Event::CODE_ANI));
  }
  static bool Tappable(const Clickable& c) { return c.object().GetComponent<engine::BoxCollider2D>()->enabled(); }
  // The end of play has begun (and may have run its course within the frame).
  static bool Ended(const Template& t) {
    return t.state == Template::STAT_TIMEOUT || t.state == Template::STAT_COMPLETED;
  }
  // For objects with a SpriteRenderer only; one made with meshOnly has none.
  static std::shared_ptr<engine::Sprite> Shown(const engine::Component& c) {
    return c.object().GetComponent<engine::SpriteRenderer>()->sprite;
  }

  Vantor::GameManager* manager = nullptr;
  Template55* game = nullptr;
  std::vector<Clickable*> clickables;
  std::vector<Indicator*> indicators;
  std::shared_ptr<engine::Sprite> own = Picture(), active = Picture(), clicked = Picture(), found = Picture();
};

TEST_F(Template55Test, TheNextIndicatorIsTheUnfoundOneOfGreatestZWithElevenAsTheMarkOfNone) {
  struct Case {
    const char* what;
    std::vector<float> z;
    std::vector<bool> clicked;
    int expected;  // -1: the previous choice stays
  };
  // The results follow a scan that keeps the best z so far, where 11 means nothing chosen yet. For
  // {11, 5, 7, 6} it takes 11, still reads that as none and so takes 5 unseen, then 7 beats 5 and
  // 6 does not beat 7, which gives index 2. For {12, 3} the 12 is a real value, so 3 loses and
  // index 0 stays.
  const std::vector<Case> cases = {
      {"greatest z", {0, 2, 1}, {false, false, false}, 1},
      {"found ones are passed", {0, 2, 1}, {false, true, false}, 2},
      {"a tie goes to the earlier", {1, 1}, {false, false}, 0},
      {"below every other", {-20, -30}, {false, false}, 0},
      {"above the mark", {12, 3}, {false, false}, 0},
      {"at the mark the next one is taken unseen", {11, 5}, {false, false}, 1},
      {"and comparing starts from that one", {11, 5, 7, 6}, {false, false, false, false}, 2},
      {"the mark counts as no choice after a found one", {3, 11, 1}, {true, false, false}, 2},
      {"none unfound", {4, 9}, {true, true}, -1},
  };
  Template55& t = Game(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Indicators from earlier cases stay in the scene, so the list is emptied and filled by hand
    // to hold this case's alone.
    t.indicators.clear();
    std::vector<Indicator*> made;
    for (std::size_t k = 0; k < c.z.size(); ++k) {
      made.push_back(&MakeIndicator("i" + std::to_string(k), c.z[k]));
      made.back()->isClicked = c.clicked[k];
      t.indicators.push_back(made.back()->HandleAs<Indicator>());
    }
    // Never put in the list, so finding it still chosen can only mean that the scan picked
    // nothing.
    Indicator& before = MakeIndicator("before", 0);
    t.activeIndicator = before.HandleAs<Indicator>();
    // The first frame and each earlier case have ended play, so the state is put back; otherwise
    // the timeout check below would pass without FindNextActive doing anything.
    t.state = Template::STAT_ENABLED;
    t.FindNextActive();
    EXPECT_EQ(t.activeIndicator.get(), c.expected < 0 ? &before : made[static_cast<std::size_t>(c.expected)]);
    EXPECT_EQ(t.state, Template::STAT_TIMEOUT) << "no object is linked, so play ends";
  }
}

TEST_F(Template55Test, InSequenceTheObjectsComeOneAtATimeFromTheGreatestZDown) {
  Clickable& a = MakeClickable("a");
  Clickable& b = MakeClickable("b");
  Clickable& c = MakeClickable("c");
  Clickable& decoy = MakeClickable("b", true);  // the same name as b, but never listed
  MakeIndicator("a", 0);
  MakeIndicator("b", 2);
  MakeIndicator("c", 1);
  Template55& t = Game(true);
  // Three of the four clickables: the fake one is left out of the list even though its name
  // matches an indicator.
  EXPECT_EQ(t.clickables.size(), 3u);
  EXPECT_EQ(t.indicators.size(), 3u);
  for (Indicator* i : indicators) EXPECT_EQ(CodeAni(*i), 1) << "every indicator plays its animation";

  std::vector<Clickable*> order;
  // Stops early if nothing is active, so a broken sequence fails the order check below instead of
  // reading an empty handle.
  for (int k = 0; k < 3 && t.active; ++k) {
    Clickable* now = t.active.get();
    order.push_back(now);
    EXPECT_TRUE(now->isActive);
    EXPECT_EQ(Shown(*now), active);
    EXPECT_EQ(CodeAni(*now), 1);
    for (Clickable* other : {&a, &b, &c, &decoy})
      if (other != now) {
        const auto shownBefore = Shown(*other);
        Click(*other);  // not active: nothing happens
        EXPECT_EQ(t.active.get(), now);
        EXPECT_EQ(Shown(*other), shownBefore);
      }
    Click(*now);
    EXPECT_FALSE(now->isActive);
    // After the third click there is no further object to hand over to, so the change is checked
    // for the first two only.
    if (k < 2) {
      EXPECT_NE(t.active.get(), now);
    }
    EXPECT_EQ(Shown(*now), clicked);
    EXPECT_TRUE(now->indicator->isClicked);
    EXPECT_EQ(Shown(*now->indicator), found);
  }
  // The indicators' z values are b 2, c 1 and a 0.
  EXPECT_EQ(order, (std::vector<Clickable*>{&b, &c, &a}));
  EXPECT_TRUE(t.clickables.empty());
  EXPECT_TRUE(Ended(t));
  EXPECT_FALSE(decoy.isActive);
}

TEST_F(Template55Test, AnObjectWithTwoIndicatorsComesBackWhileItsOtherIndicatorLeads) {
  Clickable& a = MakeClickable("a");
  Clickable& b = MakeClickable("b");
  // With this on, a click switches the collider off, so the object can be clicked again only if
  // its return switches it back on.
  a.disableCollidersOnClick = true;
  Indicator& first = MakeIndicator("a", 2);
  Indicator& second = MakeIndicator("a", 1);
  MakeIndicator("b", 0);
  Template55& t = Game(true);
  ASSERT_EQ(t.active.get(), &a);
  EXPECT_EQ(a.indicator.get(), &first);
  Click(a);
  EXPECT_TRUE(first.isClicked);
  EXPECT_EQ(a.indicator.get(), &second);
  EXPECT_EQ(t.active.get(), &a) << "its other indicator leads now";
  EXPECT_TRUE(a.isActive);
  EXPECT_TRUE(Tappable(a)) << "the click's own collider switch comes before the object's return";
  // The object stays listed until its last indicator is found, so both a and b are still there.
  EXPECT_EQ(t.clickables.size(), 2u);
  // One for each time it became active.
  EXPECT_EQ(CodeAni(a), 2);
  Click(a);
  EXPECT_TRUE(second.isClicked);
  // No indicator is left to bring it back, so this time the collider stays off.
  EXPECT_FALSE(Tappable(a));
  EXPECT_EQ(t.active.get(), &b);
  EXPECT_EQ(t.clickables.size(), 1u);
  Click(b);
  EXPECT_TRUE(Ended(t));
}

TEST_F(Template55Test, SequenceModeWithoutIndicatorsEndsAtOnce) {
  // The object is there to be clicked, but in sequence mode only an indicator can make one active.
  MakeClickable("a");
  Template55& t = Game(true);
  EXPECT_FALSE(t.active);
  EXPECT_TRUE(Ended(t));
}

TEST_F(Template55Test, InFreeModeEveryRealObjectTakesOneClickInAnyOrder) {
  Clickable& a = MakeClickable("a");
  Clickable& b = MakeClickable("b");
  Clickable& decoy = MakeClickable("x", true);
  Clickable& c = MakeClickable("c");
  Indicator& forB = MakeIndicator("b", 0);
  Template55& t = Game(false);
  for (Clickable* k : {&a, &b, &c}) {
    EXPECT_TRUE(k->isActive);
    EXPECT_EQ(Shown(*k), own) << "the pictures stay as the scene set them";
    // Unlike in sequence mode, becoming active here plays no animation and shows no active
    // picture.
    EXPECT_EQ(CodeAni(*k), 0);
  }
  EXPECT_FALSE(decoy.isActive);
  EXPECT_EQ(b.indicator.get(), &forB) << "found by its link at the first frame";
  Click(decoy);
  EXPECT_EQ(Shown(decoy), own);
  for (Clickable* k : {&c, &a}) {
    Click(*k);
    Click(*k);  // a second click on a clicked object does nothing
    EXPECT_FALSE(k->isActive);
  }
  // Three real objects less the two clicked leave b; the repeated clicks took nothing more off the
  // list.
  EXPECT_EQ(t.clickables.size(), 1u);
  EXPECT_EQ(t.state, Template::STAT_ENABLED);
  Click(b);
  EXPECT_TRUE(forB.isClicked);
  EXPECT_TRUE(Ended(t)) << "the decoy never needs a click";
}

TEST_F(Template55Test, WhatAClickChangesOnTheObject) {
  struct Case {
    const char* what;
    bool hasClicked, hasActive, onTop, meshOnly, offAfter;
    std::string objID;
    bool expectClickedPicture;  // else the active one
    int expectOrder;
    bool expectIndicatorFound;
  };
  // The expected order is the renderer's sortingOrder, which goes from 0 to 1 when the object is
  // brought on top. The mesh case leaves onTop false and still expects 1.
  const std::vector<Case> cases = {
      {"the clicked picture", true, true, false, false, false, "a", true, 0, true},
      {"the active picture without a clicked one", false, true, false, false, false, "b", false, 0, true},
      {"brought on top", true, true, true, false, true, "c", true, 1, true},
      {"a mesh goes on top in any case", true, true, false, true, false, "d", true, 1, true},
      {"no name, no indicator", true, true, false, false, false, "", true, 0, false},
  };
  std::vector<Clickable*> made;
  std::vector<Indicator*> shows;
  for (const Case& c : cases) {
    Clickable& k = MakeClickable(c.objID, false, c.meshOnly);
    if (!c.hasClicked) k.clickedSprite = nullptr;
    if (!c.hasActive) k.activeSprite = nullptr;
    k.bringItemOnTop = c.onTop;
    k.disableCollidersOnClick = c.offAfter;
    made.push_back(&k);
    shows.push_back(&MakeIndicator(c.objID, 0));
  }
  MakeClickable("last");  // keeps the game going
  Game(false);
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    Clickable& k = *made[n];
    Click(k);
    // A mesh has no sprite to compare, so only its order is checked.
    if (c.meshOnly) {
      EXPECT_EQ(k.object().GetComponent<engine::MeshRenderer>()->sortingOrder, c.expectOrder);
    } else {
      EXPECT_EQ(Shown(k), c.expectClickedPicture ? clicked : active);
      EXPECT_EQ(k.object().GetComponent<engine::SpriteRenderer>()->sortingOrder, c.expectOrder);
    }
    EXPECT_EQ(Tappable(k), !c.offAfter);
    EXPECT_EQ(shows[n]->isClicked, c.expectIndicatorFound);
    EXPECT_EQ(Shown(*shows[n]), c.expectIndicatorFound ? found : own);
  }
}

TEST_F(Template55Test, WithoutACountdownTheTimerWaitsOutOfView) {
  auto o = engine::Object::Create("timer");
  o->transform().SetPosition(Vector3(3, 3, 0));
  auto* timer = o->AddComponent<Vantor::Timer>();
  // A countdown of 0 means none: the timer object is kept but moved away, and the template holds
  // no handle to it.
  Template55& t = TimedGame(0);
  EXPECT_EQ(o->transform().position(), Vector3(0, 25, 0));
  EXPECT_FALSE(timer->isCounting());
  EXPECT_FALSE(manager->timerEnabled);
  EXPECT_FALSE(t.timerObj);
}

TEST_F(Template55Test, ACountdownRunsBesideTheBarsAndGoesAtTheEnd) {
  // Made before the template, which picks up a timer already in the scene.
  auto o = engine::Object::Create("timer");
  auto* timer = o->AddComponent<Vantor::Timer>();
  Clickable& a = MakeClickable("a");
  Template55& t = TimedGame(30);
  EXPECT_TRUE(manager->timerEnabled);
  EXPECT_EQ(t.timerObj.get(), timer);
  EXPECT_TRUE(timer->isCounting());
  EXPECT_EQ(timer->currentTime, 30);
  auto* bars = engine->FindComponentOfType<Vantor::BarsContainer>();
  ASSERT_NE(bars, nullptr);
  // The state is a set of flags, so only the timer's bit is tested and the other bars may be on as
  // well.
  EXPECT_TRUE(bars->state & Vantor::BarsContainer::TIMER_ENABLED);
  EXPECT_EQ(o->transform().parent(), &bars->transform()) << "laid out with the bars";
  // 61 frames of 1/60 s are just over one second, enough for a single tick from 30 to 29.
  Step(61);
  EXPECT_EQ(timer->currentTime, 29);
  // The only clickable, so this one click ends play with time still left.
  Click(a);
  EXPECT_TRUE(Ended(t));
  EXPECT_FALSE(manager->timerEnabled);
  // Removal takes effect at the end of a frame, so the object is looked for after one more step.
  Step();
  EXPECT_EQ(engine::Object::Find("timer"), nullptr) << "removed at the end";
}

TEST_F(Template55Test, ACountdownGoesWithItsSceneWhenPlayIsLeftBeforeTheEnd) {
  auto o = engine::Object::Create("timer");
  auto* timer = o->AddComponent<Vantor::Timer>();
  MakeClickable("a");
  Template55& t = TimedGame(30);
  ASSERT_TRUE(timer->isCounting());
  // Play never reaches its end here, so the timer's removal and the manager's flag depend on the
  // template's own removal.
  engine::Remove(&t);  // as when the scene is unloaded
  Step(2);             // the template goes at the end of the frame, the timer at the end of the next
  EXPECT_EQ(engine::Object::Find("timer"), nullptr);
  EXPECT_FALSE(manager->timerEnabled);
}

}  // namespace
