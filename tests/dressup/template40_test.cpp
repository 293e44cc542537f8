/*
 * Runs the drawing template against real picture layers and checks when it ends, how it sets up
 * its layers, what it gathers for the smart object and which bought tools it unlocks. The template
 * does its setup in its first frame, so each test builds layers, tools and settings first, steps,
 * and then reads the results. Tests with several cases call SetUp again for a fresh engine, after
 * which references from the case before must not be used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "animation/draw_layer_fixture.h"
#include "core/saved_data.h"
#include "engine/animation/animator.h"
#include "engine/physics/box_collider_2d.h"
#include "framework/tool_lock.h"
#include "templates/dressup/template40.h"

using engine::Vector3;
using Vantor::PlayObj;
using Vantor::Template40;
using Vantor::Tool;

namespace {

// The drawing template, counting how often its end sequence runs.
class CountedTemplate40 : public Template40 {
 public:
  int ends = 0;
  // The base version still runs, so the scene really leaves its enabled state and the count tells
  // whether that happened more than once.
  void PlayEndAnimationsAndSounds() override {
    ++ends;
    Template40::PlayEndAnimationsAndSounds();
  }
};

class Template40Test : public DrawLayerTest {
 protected:
  // The identifier matters beyond the scene itself: it is part of the key under which the bought
  // tools are stored, as in "Scene_id_40_Purchased_Tools".
  CountedTemplate40& Scene(const std::string& sceneID = "40") {
    auto* t = camera->object().AddComponent<CountedTemplate40>();
    t->sceneID = sceneID;
    return *t;
  }
  DrawLayer& PictureLayer(const std::string& name, const std::function<void(DrawLayer&)>& configure = {}) {
    return Layer(Reference(name, Picture(12, 12, Opaque)), configure);
  }
  // Compares addresses, so an object counts as listed only if that very object is there, not one
  // of the same name.
  static bool Listed(const std::vector<engine::Handle<engine::Object>>& items, const engine::Object& o) {
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.get() == &o; });
  }
};

TEST_F(Template40Test, EndsOnItsFirstFrameWithoutLayersAndOnceWhenEveryLayerIsDone) {
  CountedTemplate40& empty = Scene();
  Step();
  EXPECT_EQ(empty.ends, 1) << "no layer: done at once";
  Step(3);
  EXPECT_EQ(empty.ends, 1);

  DrawLayerTest::SetUp();  // a fresh engine
  DrawLayer& a = PictureLayer("a");
  DrawLayer& b = PictureLayer("b");
  CountedTemplate40& t = Scene();
  Step(3);
  EXPECT_EQ(t.layers.size(), 2u);
  // Completion is set by hand; no drawing is needed to test how the template waits for its layers.
  a.isDone = true;
  Step(3);
  EXPECT_EQ(t.ends, 0) << "one layer is still to draw";
  b.isDone = true;
  Step();
  EXPECT_EQ(t.ends, 1);
  EXPECT_NE(t.state, Vantor::Template::STAT_ENABLED);
  // The layers stay done in these frames, so a template that checked them again would end a second
  // time.
  Step(5);
  EXPECT_EQ(t.ends, 1);
}

TEST_F(Template40Test, DecidesHowEachLayerCompletes) {
  struct Case {
    const char* name;
    bool eraseScene;
    bool showOnStart;
    bool autoCompleteLayers;
    bool ownAutoComplete;
    // The last two fields are the expected results. A layer erases only when the scene is an erase
    // scene and the layer is drawn on start; it then keeps its own autoComplete. Otherwise the
    // scene's setting replaces it: in the second row the layer's true becomes false.
    bool erases;
    bool autoComplete;
  };
  const std::vector<Case> cases = {
      {"a drawn-on-start layer of an erase scene erases and keeps its own", true, true, false, true, true, true},
      {"an empty layer of an erase scene", true, false, false, true, false, false},
      {"a drawn-on-start layer of a plain scene", false, true, true, false, false, true},
      {"the scene's setting", false, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawLayerTest::SetUp();
    DrawLayer& layer = PictureLayer("p", [&](DrawLayer& l) {
      l.showOnStart = c.showOnStart;
      l.autoComplete = c.ownAutoComplete;
    });
    CountedTemplate40& t = Scene();
    t.eraseLayerToCompleteScene = c.eraseScene;
    t.autoCompleteLayers = c.autoCompleteLayers;
    Step();
    EXPECT_EQ(layer.eraseLayerToComplete, c.erases);
    EXPECT_EQ(layer.autoComplete, c.autoComplete);
  }
}

TEST_F(Template40Test, GathersTheLayersAndMarkedObjectsIntoTheSmartObject) {
  DrawLayer& byId = PictureLayer("by_id");
  // The identifier is put on the play object of the reference sprite, not on the layer, and the
  // layer is still found by it.
  byId.referenceSprite->GetComponent<PlayObj>()->drawIntoSmartByID = "face";
  DrawLayer& plain = PictureLayer("plain");
  auto& marked = Item("marked", Vector3(2, 0, 0));
  marked.GetComponent<PlayObj>()->drawIntoSmartByID = "face";
  auto& none = Item("none", Vector3(3, 0, 0));
  // The text "None" stands for no identifier, so this object is expected in neither list.
  none.GetComponent<PlayObj>()->drawIntoSmartByID = "None";
  auto& flagged = Item("flagged", Vector3(4, 0, 0));
  flagged.GetComponent<PlayObj>()->shouldDrawIntoSmart = true;
  // A child of a layer that gets listed, without being listed itself. It is there to show that
  // asking for a list also clears such children away.
  auto stray = engine::Object::Create("stray", &plain.object());
  CountedTemplate40& t = Scene();
  Step();
  EXPECT_TRUE(Listed(t.itemsToDrawInSmart, plain.object()));
  EXPECT_FALSE(Listed(t.itemsToDrawInSmart, byId.object())) << "a layer with an identifier waits for its filter";

  const auto face = t.GetItemsDrawToSmartList("face");
  EXPECT_TRUE(Listed(face, byId.object()));
  EXPECT_TRUE(Listed(face, marked));
  EXPECT_FALSE(Listed(face, none));
  EXPECT_FALSE(marked.GetComponent<PlayObj>()->enabled()) << "a listed play object rests";
  EXPECT_TRUE(Listed(face, plain.object())) << "the layers without an identifier come with every list";
  EXPECT_EQ(stray->parent(), nullptr) << "a child not listed is detached";
  // The detaching is visible right after the call, but the object can be relied on to be gone only
  // after another frame.
  Step();
  EXPECT_EQ(engine::Object::Find("stray"), nullptr) << "and removed";

  const auto all = t.GetItemsDrawToSmartList("");
  EXPECT_TRUE(Listed(all, flagged));
  EXPECT_TRUE(Listed(all, marked));
  EXPECT_FALSE(Listed(all, none));
  EXPECT_TRUE(Listed(all, byId.object())) << "its play object has an identifier of its own";
  EXPECT_TRUE(Listed(all, plain.object()));
}

TEST_F(Template40Test, TheNextButtonEndsTheSceneWithEveryToolSwitchedOff) {
  // An unfinished layer keeps the scene open. Without it the template would end in its first
  // frame, and the count of 1 would say nothing about the button.
  PictureLayer("p");
  auto& next = Item("btn_next", Vector3(5, -3, 0));
  Tool& tool = MakeTool(0, 0.2f);
  tool.object().AddComponent<engine::BoxCollider2D>();
  tool.transform().SetPosition(Vector3(-4, -3, 0));
  CountedTemplate40& t = Scene();
  Step();
  EXPECT_EQ(t.nextButton.get(), next.GetComponent<PlayObj>());
  // No step follows before the checks, so the click has to end the scene and switch off the tool,
  // its state and its collider on the spot.
  next.GetComponent<PlayObj>()->onClick();
  EXPECT_EQ(t.ends, 1);
  EXPECT_EQ(tool.state, Tool::GameState::DISABLED);
  EXPECT_TRUE(tool.disabled);
  EXPECT_FALSE(tool.object().GetComponent<engine::BoxCollider2D>()->enabled());
  // The layer is still not done, and the frames after the click must not run the end sequence
  // again.
  Step(3);
  EXPECT_EQ(t.ends, 1);
}

TEST_F(Template40Test, RestoresTheBoughtToolsAtOnceAndReadsADamagedList) {
  struct Case {
    const char* name;
    // Whether an object named "Kestrova" exists in the scene. Without it the stored list is not
    // read, even when the key holds "3,7".
    bool kestrova;
    const char* stored;  // null: no key
    std::vector<int> list;
    std::vector<bool> unlocked;  // tools 3, 5, 7
    bool warns;
  };
  // In the damaged list only 5 and 3 are whole numbers, and they keep their stored order. The
  // empty part, "x" and "7.5" are dropped, so tool 7 stays locked.
  const std::vector<Case> cases = {
      {"3,7", true, "3,7", {3, 7}, {true, false, true}, false},
      {"without Kestrova", false, "3,7", {}, {false, false, false}, false},
      {"no key", true, nullptr, {}, {false, false, false}, false},
      {"a damaged list", true, "5,,x,7.5,3", {5, 3}, {true, true, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawLayerTest::SetUp();
    if (c.kestrova) engine::Object::Create("Kestrova");
    // A case without a stored value deletes the key, so that the list written by an earlier case
    // cannot show through.
    if (c.stored)
      Kestrova::SavedData::SetString("Scene_id_40_Purchased_Tools", c.stored);
    else
      Kestrova::SavedData::DeleteKey("Scene_id_40_Purchased_Tools");
    std::vector<engine::Object*> badges;
    std::vector<PlayObj*> items;
    for (int id : {3, 5, 7}) {
      Tool& tool = MakeTool(0, 0.2f);
      auto* item = tool.GetComponent<PlayObj>();
      // The stored numbers are matched with this identifier. A price of 20 turning to 0 is how the
      // test recognises an unlocked tool.
      item->imgID = id;
      item->lockedWithCoins = 20;
      item->lockIsConsumable = true;
      auto badge = engine::Object::Create("badge" + std::to_string(id));
      // The badge can animate, yet it has to be inactive after a single frame: a tool bought
      // earlier is restored without playing its unlocking.
      badge->AddComponent<engine::Animator>();
      tool.object().AddComponent<Vantor::ToolLock>()->coinLock = badge;
      badges.push_back(badge.get());
      items.push_back(item);
    }
    CountedTemplate40& t = Scene();
    // Cleared just before the step, so only messages from restoring the list are counted.
    logged.clear();
    Step();
    EXPECT_EQ(t.unlockedToolsList, c.list);
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i]->lockedWithCoins == 0, c.unlocked[i]) << i;
      EXPECT_EQ(!badges[i]->activeSelf(), c.unlocked[i]) << "a lifted badge is gone at once " << i;
    }
    // One warning is expected for the whole list, although three of its parts are unreadable.
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& m) { return m.find("Template40") != std::string::npos; }),
              c.warns ? 1 : 0);
  }
}

}  // namespace
