/*
 * Checks a Tool from its first frame through dragging, unlocking and being disabled. Tools are
 * built with their settings in place before the first frame runs, and are then used through
 * simulated fingers or by calling the drag handlers directly. Locks are paid from a coin system
 * holding 100 coins, so a lifted lock shows both in the balance and in the item's price.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/saved_data.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/resources.h"
#include "framework/coin_system.h"
#include "framework/tool_lock.h"
#include "templates/dressup/template40.h"
#include "tool_fixture.h"

using engine::Vector3;
using Vantor::PlayObj;
using Vantor::Tool;
using Vantor::ToolLock;

namespace {

class ToolUseTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    auto bank = engine::Object::Create("coins");
    // The view reaches 5 units up and about 6.7 to the side, so this object cannot come under a
    // finger.
    bank->transform().SetPosition(Vector3(40, 40, 0));
    coins = bank->AddComponent<Vantor::CoinSystem>();
    coins->SetCoins(100);
  }
  // A tool at a point; a coin lock of `price` when positive. Runs its first frame.
  Tool& MakeTool(const std::string& name, Vector3 at, int price = 0, int imgID = 0, bool consumable = false) {
    auto o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    auto* item = o->AddComponent<PlayObj>();
    item->imgID = imgID;
    item->lockedWithCoins = price;
    item->lockIsConsumable = consumable;
    // The lock is added before the tool and only for a positive price, and both are there when the
    // first frame runs.
    if (price > 0) o->AddComponent<ToolLock>();
    auto* tool = o->AddComponent<Tool>();
    Step();
    return *tool;
  }
  void Tap(Vector3 at) {
    Finger(at, true);
    Step();
    // Press and release need a frame each, since a pointer change takes effect at the next one.
    // The finger does not move, so no drag begins.
    Finger(at, false);
    Step();
  }
  Vantor::CoinSystem* coins = nullptr;
};

TEST_F(ToolUseTest, FirstFrameBringsTheToolNearerAndMakesItATrigger) {
  auto o = engine::Object::Create("brush");
  o->transform().SetPosition(Vector3(1, 2, 0));
  auto circle = engine::Object::Create("circle_collider", o.get());
  circle->transform().SetLocalPosition(Vector3(0.3f, -0.4f, 0));
  circle->AddComponent<engine::CircleCollider2D>()->SetRadius(0.75f);
  o->AddComponent<PlayObj>();
  auto* tool = o->AddComponent<Tool>();
  // Offset and scale are already set before a frame has run: they come from the position and
  // radius of the "circle_collider" child, which therefore has to exist before the tool is added.
  EXPECT_FLOAT_EQ(tool->areaOffset.x, 0.3f);
  EXPECT_FLOAT_EQ(tool->areaOffset.y, -0.4f);
  EXPECT_FLOAT_EQ(tool->toolScale, 0.75f);
  // Switched on so that the check below can show that the tool's first frame switches it off.
  engine->input().multiTouchEnabled = true;
  Step();
  EXPECT_FLOAT_EQ(tool->startingPos.z, -1);
  EXPECT_FLOAT_EQ(tool->startingPos.x, 1);
  // The test adds no box collider to the brush; it comes with the components.
  auto* box = o->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_FALSE(engine->input().multiTouchEnabled);
  EXPECT_EQ(tool->playObj.get(), o->GetComponent<PlayObj>());
}

TEST_F(ToolUseTest, LockedToolIgnoresDragsAndATapAsksTheLockToLift) {
  Tool& tool = MakeTool("pen", Vector3(0, 0, 0), 30, 7);
  const Vector3 start = tool.playObj->m_position;
  Grab(Vector3(0, 0, 0));
  MoveFinger(Vector3(0.2f, 0, 0), Vector3(3, 0, 0), 3);
  EXPECT_FALSE(tool.active);
  EXPECT_EQ(tool.uses, 0);
  EXPECT_FLOAT_EQ(tool.useTime, 0);
  EXPECT_FLOAT_EQ(tool.playObj->m_position.x, start.x);
  Finger(Vector3(3, 0, 0), false);  // released away from the tool: the lock is not asked
  Step();
  EXPECT_EQ(coins->Coins(), 100);
  EXPECT_EQ(tool.playObj->lockedWithCoins, 30);

  Tap(Vector3(0, 0, 0));
  EXPECT_EQ(coins->Coins(), 70);
  EXPECT_EQ(tool.playObj->lockedWithCoins, 0);
  // The tool takes up the lifted lock a frame later, and drags work from then on.
  Step();
  EXPECT_EQ(tool.state, Tool::GameState::ENABLED);

  Grab(Vector3(0, 0, 0));
  MoveFinger(Vector3(0.2f, 0, 0), Vector3(1.2f, 0, 0), 3);
  EXPECT_TRUE(tool.active);
  EXPECT_EQ(tool.uses, 1);
  // The grab frame's drag step and three moves.
  EXPECT_NEAR(tool.useTime, 4 * kDt, 1e-5);
}

TEST_F(ToolUseTest, LiftedLocksAreSavedUnderTheScenesPurchasedToolsKey) {
  auto* painting = camera->object().AddComponent<Vantor::Template40>();
  painting->sceneID = "5";
  // Only its list is used here: switched off, it does not end the scene (it has no drawing layers).
  painting->SetEnabled(false);
  struct Case {
    const char* name;
    bool mainObject;
    bool consumable;
    std::optional<std::string> stored;
    std::vector<int> listed;
  };
  // Two unlocks join their image numbers in order, 7 then 12, as "7,12". Without the "Kestrova"
  // object the list is filled but nothing is saved; consumable locks enter neither. The six
  // purchases cost 60 of the 100 coins, so no case runs short.
  for (const Case& c : {Case{"with the main object", true, false, "7,12", {7, 12}},
                        Case{"without the main object", false, false, std::nullopt, {7, 12}},
                        Case{"consumable locks", true, true, std::nullopt, {}}}) {
    // Key and list are emptied so that a case cannot pass on what the one before it left.
    Kestrova::SavedData::DeleteKey(Tool::PurchasedToolsKey("5"));
    painting->unlockedToolsList.clear();
    engine::Handle<engine::Object> main;
    if (c.mainObject) main = engine::Object::Create("Kestrova");
    Tool& first = MakeTool("first", Vector3(-2, 0, 0), 10, 7, c.consumable);
    Tool& second = MakeTool("second", Vector3(2, 0, 0), 10, 12, c.consumable);
    Tap(Vector3(-2, 0, 0));
    Step();
    Tap(Vector3(2, 0, 0));
    Step();
    // The null fallback tells a key that was never written from one holding an empty string.
    EXPECT_EQ(Kestrova::SavedData::GetString(Tool::PurchasedToolsKey("5"), std::nullopt), c.stored) << c.name;
    EXPECT_EQ(painting->unlockedToolsList, c.listed) << c.name;
    // The next case puts its tools at the same two points, where leftovers would lie under the
    // taps.
    engine::RemoveImmediate(&first.object());
    engine::RemoveImmediate(&second.object());
    if (main) engine::RemoveImmediate(main.get());
  }
  EXPECT_EQ(Tool::PurchasedToolsKey("5"), "Scene_id_5_Purchased_Tools");
}

TEST_F(ToolUseTest, ColliderOfWidthOneTakesTheMeshBoundsOnTheNextStep) {
  game.Write("game/resources/brush.skeleton.json", R"({
    "scale": 1, "bones": [{"name": "root"}],
    "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
    "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 3, "height": 2}}}}],
    "animations": [{"name": "idle", "duration": 1}, {"name": "onHold", "duration": 1}]})");
  auto o = engine::Object::Create("brush");
  o->transform().SetLocalScale(Vector3(2, 2, 1));
  auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
  skeleton->skeletonDataAsset = engine->resources().Load<engine::SkeletonData>("brush");
  o->AddComponent<PlayObj>();
  o->AddComponent<engine::BoxCollider2D>();  // left at the unsized (1, 1)
  auto* tool = o->AddComponent<Tool>();
  // Gives the name of the animation on track 0, or an empty string when none is set.
  auto track0 = [&] {
    auto e = skeleton->state()->GetCurrent(0);
    return e && e->animation ? e->animation->name : std::string();
  };
  EXPECT_EQ(track0(), "idle");
  // The first frame starts the tool and the following one sizes the collider from the mesh.
  Step(2);
  const engine::Vector3 bounds = skeleton->bounds().size();
  const auto size = o->GetComponent<engine::BoxCollider2D>()->size();
  // A collider's size is in local units, so the bounds are divided by the object's scale of 2.
  EXPECT_NEAR(size.x, bounds.x / 2, 1e-4);
  EXPECT_NEAR(size.y, bounds.y / 2, 1e-4);
  EXPECT_GT(size.x, 1.01f);
  // Held: "onHold"; released: "idle" again.
  engine::PointerEventData event;
  tool->OnBeginDrag(event);
  EXPECT_EQ(track0(), "onHold");
  tool->OnEndDrag(event);
  EXPECT_EQ(track0(), "idle");
}

TEST_F(ToolUseTest, DisableToolSendsItBackAndIgnoresDrags) {
  Tool& tool = MakeTool("pen", Vector3(0, 0, 0));
  // Moved off its starting place first, so that there is a way back to go.
  tool.playObj->m_position = Vector3(3, 0, -1);
  Step();
  tool.DisableTool();
  EXPECT_EQ(tool.state, Tool::GameState::DISABLED);
  engine::PointerEventData event;
  // Calling the handler directly shows that the tool itself refuses the drag: its use count stays
  // at 0.
  tool.OnBeginDrag(event);
  EXPECT_EQ(tool.uses, 0);
  // Twelve frames, 0.2 s, are enough for the way back.
  Step(12);
  EXPECT_TRUE(tool.IsReturnToStartingPosCompleted());
}

}  // namespace
