/*
 * Plays the drag scene from the template's side: when play ends, what the end waits for, and what
 * is set up before it begins. Scene builds the template with its spots and items, the first Step
 * lets it take stock of them, and Place then puts items down one at a time. The fixture keeps the
 * spots and items by index, so a test that rebuilds the scene for each case empties both lists
 * before calling Scene. The last tests cover items locked behind coins, whose unlocking is kept in
 * saved data under one key and read back when the scene starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/saved_data.h"
#include "drag_fixture.h"
#include "framework/bars_container.h"
#include "framework/timer.h"
#include "framework/tool_lock.h"
#include "templates/play/template20.h"

using engine::Vector3;
using Vantor::PlayObj;
using Vantor::Target;
using Vantor::Template;
using Vantor::Template20;
using Vantor::Template20Draggable;
using Vantor::ToolLock;

namespace {

// The 20 in the key is the scene id that Scene gives the template. If one changes without the
// other, the tests look at a key the template does not use.
constexpr const char* kKey = "Scene_id_20_Purchased_Draggables";

// A drag scene: the template (scene id "20") on the main camera, spots in a row at y 0 and items
// above them; every item belongs on every spot, so a release on a spot places it there.
class Template20Test : public DragTest {
 protected:
  Template20& Scene(int spots, int items, std::vector<bool> shared = {}) {
    Template20& t = MakeTemplate<Template20>();
    t.sceneID = "20";
    for (int i = 0; i < spots; ++i) {
      Target& spot = Spot("spot" + std::to_string(i), SpotAt(i), "spot");
      // shared may be shorter than the number of spots; a spot without an entry takes one item
      // only.
      spot.targetAcceptsMultipleObjects = i < static_cast<int>(shared.size()) && shared[i];
      this->spots.push_back(&spot);
    }
    for (int i = 0; i < items; ++i) {
      this->items.push_back(&Draggable("item" + std::to_string(i), SpotAt(i) + Vector3(0, 3, 0), "spot"));
    }
    return t;
  }
  // The row starts at x -4 with a gap of 2: -4, -2, 0, 2. Neighbours are therefore more than the
  // snapping distance of one unit apart, and an item released on one spot cannot snap to the next.
  static Vector3 SpotAt(int i) { return Vector3(-4 + 2.0f * static_cast<float>(i), 0, 0); }

  // Releases the item on the spot and lets its snap finish.
  void Place(int item, int spot) {
    ReleaseAt(*items[item], SpotAt(spot));
    ASSERT_TRUE(StepUntil([&] { return !spots[spot]->AwaitsSnap(); }));
    // The template sees the finished snap only in its own frames, so it gets two to react before
    // the caller looks at its state.
    Step(2);
  }

  // An item locked with coins under the lock's holder (at the origin, as the scene's data has it).
  Template20Draggable& Locked(const std::string& name, Vector3 at, int imgID) {
    auto holder = engine::Object::Create(name + "_holder");
    Template20Draggable& d = Draggable(name, at);
    d.transform().SetParent(&holder->transform());
    auto* obj = d.GetComponent<PlayObj>();
    obj->imgID = imgID;
    obj->lockedWithCoins = 5;
    // The lock is added and linked while the object is inactive, so that the price, the picture
    // number and draggableLock are all set when the item becomes active again.
    d.object().SetActive(false);
    d.draggableLock = d.object().AddComponent<ToolLock>()->HandleAs<ToolLock>();
    d.object().SetActive(true);
    return d;
  }

  int Warnings(const std::string& prefix) const {
    int n = 0;
    // rfind with position 0 can match only at the start of the line, so this counts lines that
    // begin with the prefix.
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
  }

  static bool Ending(const Template& t) {
    // Either state counts as the end, since the template may already have moved on by the time a
    // test looks.
    return t.state == Template::STAT_TIMEOUT || t.state == Template::STAT_COMPLETED;
  }

  // Plain pointers into the current scene. Scene only appends, so without clearing them index 0
  // would still mean an object of the scene before.
  std::vector<Target*> spots;
  std::vector<Template20Draggable*> items;
};

TEST_F(Template20Test, PlayEndsWhenTheItemsOrTheFreeSpotsAreUsedUp) {
  struct Case {
    const char* what;
    bool decorate;
    int spots;
    std::vector<bool> shared;
    int items;
    std::vector<int> placeOn;  // the spot of each placement, items in order
    std::size_t endsAfter;     // placements after which play has ended
  };
  const std::vector<Case> cases = {
      {"every item placed", false, 2, {}, 2, {0, 1}, 2},
      {"more spots than items: every item placed", false, 3, {}, 2, {1, 0}, 2},
      {"more items than spots: every spot taken", false, 2, {}, 3, {0, 1}, 2},
      {"a shared spot is never free", false, 2, {false, true}, 3, {1, 1, 0}, 3},
      {"decorate: every spot taken", true, 2, {}, 3, {0, 1}, 2},
      {"decorate: a shared spot is never free", true, 2, {true}, 3, {0, 0, 1}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DragTest::SetUp();  // a fresh scene for the case
    spots.clear();
    items.clear();
    Template20& t = Scene(c.spots, c.items, c.shared);
    t.decorateMode = c.decorate;
    // The same mark on every item shows at the end which ones kept it: placed items still have
    // "table", the others have it cleared.
    for (Template20Draggable* d : items) d->GetComponent<PlayObj>()->drawIntoSmartByID = "table";
    Step();
    EXPECT_EQ(t.moreObjectsThanTargets, c.spots < c.items);
    for (std::size_t i = 0; i < c.placeOn.size(); ++i) {
      EXPECT_EQ(t.state, Template::STAT_ENABLED) << "before placement " << i;
      Place(static_cast<int>(i), c.placeOn[i]);
      EXPECT_EQ(Ending(t), i + 1 >= c.endsAfter) << "after placement " << i;
    }
    // At the end every item stops taking the finger; only the placed ones go into the picture.
    for (std::size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_FALSE(items[i]->enabled());
      const PlayObj* obj = items[i]->GetComponent<PlayObj>();
      // Items are placed in index order, so those below placeOn.size() are the placed ones.
      EXPECT_EQ(obj->shouldDrawIntoSmart, i < c.placeOn.size());
      EXPECT_EQ(obj->drawIntoSmartByID, i < c.placeOn.size() ? "table" : "");
    }
  }
}

TEST_F(Template20Test, TheEndWaitsForTheSnapsOfTheSpotsTakenInThisVisit) {
  Template20& t = Scene(3, 1);
  Step();
  // Half a unit takes about four frames at the gliding speed, so the item is still on its way
  // after the release and one frame. Place would wait for the snap and miss this state.
  ReleaseAt(*items[0], SpotAt(1) + Vector3(0.5f, 0, 0));
  Step();
  EXPECT_EQ(t.state, Template20::STAT_WAITING_TO_FIT_IN_POSITION) << "placed but still gliding";
  ASSERT_TRUE(StepUntil([&] { return t.state != Template20::STAT_WAITING_TO_FIT_IN_POSITION; }));
  EXPECT_TRUE(spots[1]->finishedSnapping());
  EXPECT_FALSE(spots[0]->finishedSnapping()) << "the spots never filled are not waited for";
  EXPECT_TRUE(Ending(t));
}

TEST_F(Template20Test, TheNextButtonIsShownAtTheEndAndAMissingOneEndsPlayWithALine) {
  for (const bool hasButton : {true, false}) {
    SCOPED_TRACE(hasButton ? "with btn_next" : "without btn_next");
    DragTest::SetUp();
    spots.clear();
    items.clear();
    // The warnings are counted per case, so lines from the case before must not remain.
    lines.clear();
    PlayObj* next = hasButton ? &Obj("btn_next", Vector3(4, -3, 0)) : nullptr;
    Template20& t = Scene(1, 1);
    t.showNextButton = true;
    Step();
    if (next) {
      EXPECT_FALSE(next->object().activeSelf()) << "hidden during play";
    }
    Place(0, 0);
    if (!next) {
      EXPECT_TRUE(Ending(t));
      EXPECT_EQ(Warnings("Template20.SceneFinished: the scene has no \"btn_next\""), 1);
      continue;
    }
    EXPECT_EQ(t.state, Template::STAT_WAITING_NEXT);
    EXPECT_TRUE(next->object().activeSelf());
    // Half a second passes without a change, which shows that only the tap ends the wait.
    Step(30);
    EXPECT_EQ(t.state, Template::STAT_WAITING_NEXT);
    Tap(*next);
    EXPECT_TRUE(Ending(t));
  }
}

TEST_F(Template20Test, ACountdownRunsOnlyAsATimerBarAndStopsWhenTheItemsArePlaced) {
  struct Case {
    Template20::ProgressBarType type;
    float seconds;
    bool counts;
  };
  const std::vector<Case> cases = {
      {Template20::ProgressBarType::TIMER, 5, true},
      {Template20::ProgressBarType::TIMER, 0, false},
      {Template20::ProgressBarType::SIMPLE, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.seconds);
    DragTest::SetUp();
    spots.clear();
    items.clear();
    Vantor::GameManager& manager = Manager();
    engine::Object::Create("bars")->AddComponent<Vantor::BarsContainer>();
    auto* countdown = engine::Object::Create("timer")->AddComponent<Vantor::Timer>();
    // The timer's object is removed when the countdown stops, so it is watched through a handle
    // and not through countdown.
    const engine::Handle<engine::Object> timerObject = countdown->object().handle();
    Template20& t = Scene(1, 1);
    t.progressBarType = c.type;
    t.timer = c.seconds;
    Step();
    EXPECT_EQ(manager.timerEnabled, c.counts);
    EXPECT_EQ(countdown->isCounting(), c.counts);
    if (!c.counts) continue;
    EXPECT_EQ(countdown->currentTime, 5);
    EXPECT_TRUE(countdown->restartSceneOnTimerEnd) << "running out restarts the scene";
    Place(0, 0);
    EXPECT_FALSE(timerObject) << "placing every item stops the countdown";
    EXPECT_FALSE(manager.timerEnabled);
  }
}

TEST_F(Template20Test, ItemsUnlockedWithCoinsAreStoredInTheOrderOfUnlockingWhileKestrovaExists) {
  for (const bool kestrova : {true, false}) {
    SCOPED_TRACE(kestrova ? "with Kestrova" : "without Kestrova");
    DragTest::SetUp();
    spots.clear();
    items.clear();
    if (kestrova) engine::Object::Create("Kestrova");
    // The first round stores "12,7". Without deleting it the second round would read that value
    // back, although nothing is saved there.
    Kestrova::SavedData::DeleteKey(kKey);
    coins->SetCoins(20);
    Template20& t = Scene(2, 0);
    Template20Draggable& seven = Locked("seven", Vector3(-2, 3, 0), 7);
    Template20Draggable& twelve = Locked("twelve", Vector3(2, 3, 0), 12);
    Step();
    // Unlocked in the opposite order to their creation, so "12,7" can only come from the order of
    // unlocking. Two items at 5 coins leave 10 of the 20.
    for (Template20Draggable* d : {&twelve, &seven}) {
      Tap(*d->GetComponent<PlayObj>());  // the lock takes the tap: 5 coins pay for the item
      EXPECT_EQ(d->GetComponent<PlayObj>()->lockedWithCoins, 0);
      EXPECT_EQ(d->state, Template20Draggable::GameState::ENABLED);
      EXPECT_EQ(d->transform().parent(), nullptr) << "the item leaves the lock's holder";
      EXPECT_FALSE(d->targetReached);
    }
    EXPECT_EQ(coins->Coins(), 10);
    EXPECT_EQ(t.unlockedDraggablesList, (std::vector<int>{12, 7}));
    // The list in memory is filled in both rounds, but only the one with a "Kestrova" object
    // writes it. The default "none" stands for a key that was not written.
    EXPECT_EQ(Kestrova::SavedData::GetString(kKey, "none"), kestrova ? "12,7" : "none");
  }
}

TEST_F(Template20Test, StoredUnlocksLiftTheLocksOfTheirItemsEachOnceAndUnreadablePiecesAreSkipped) {
  struct Case {
    const char* stored;
    bool kestrova;
    std::vector<int> list;
    bool warns;
  };
  const std::vector<Case> cases = {
      {"12,12,7", true, {12, 7}, false}, {"12,7", false, {}, false},     {"", true, {}, true},
      {"a,7", true, {7}, true},          {"12,,7", true, {12, 7}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored + std::string(c.kestrova ? "" : " without Kestrova"));
    DragTest::SetUp();
    spots.clear();
    items.clear();
    lines.clear();
    if (c.kestrova) engine::Object::Create("Kestrova");
    Kestrova::SavedData::SetString(kKey, c.stored);
    Template20& t = Scene(1, 0);
    std::vector<Template20Draggable*> locked;
    // No stored text contains 5, so that item stays locked in every case and shows that a lock is
    // lifted only for the ids in the list.
    for (int id : {5, 7, 12}) locked.push_back(&Locked("item" + std::to_string(id), Vector3(0, 3, 0), id));
    Step();
    EXPECT_EQ(t.unlockedDraggablesList, c.list);
    EXPECT_EQ(Warnings("Template20: the bought items"), c.warns ? 1 : 0);
    for (Template20Draggable* d : locked) {
      const PlayObj* obj = d->GetComponent<PlayObj>();
      const bool unlocked = std::find(c.list.begin(), c.list.end(), obj->imgID) != c.list.end();
      EXPECT_EQ(obj->lockedWithCoins == 0, unlocked) << obj->imgID;
      EXPECT_EQ(d->transform().parent() == nullptr, unlocked) << obj->imgID;
    }
  }
}

}  // namespace
