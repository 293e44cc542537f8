/*
 * Plays whole drags in which the finger grabs a tool, the tool picks up an item near its carry
 * point, and the item ends on its spot or back at its start. Spot, Draggable and Tool build the
 * scene, and an item is tied to its spot by a link equal to the spot's objectID. The scene then
 * gets one frame before the grab, by the end of which the tool lists its items. The first test
 * follows one carry in detail, the second compares what the fall and go-to-correct settings make
 * of a pick-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "template_fixture.h"
#include "templates/play/target.h"
#include "templates/play/template20_draggable.h"
#include "templates/play/template20_tool.h"

using engine::Vector3;
using Vantor::Target;
using Vantor::Template20Draggable;
using Vantor::Template20Tool;

namespace {

// A drag scene in miniature with a tool: spots, items and the tool, each with its play object.
class Template20ToolTest : public TemplateTest {
 protected:
  // `objectID`, not `name`, is what an item's link has to match.
  Target& Spot(const std::string& name, Vector3 at, const std::string& objectID) {
    Vantor::PlayObj& obj = Obj(name, at);
    obj.objectID = objectID;
    auto* spot = obj.object().AddComponent<Target>();
    engine::RemoveImmediate(spot->GetComponent<engine::BoxCollider2D>());  // only the tool takes the finger
    return *spot;
  }
  Template20Draggable& Draggable(const std::string& name, Vector3 at, const std::string& link) {
    engine::Object& o = Item(name, at);
    // The components go on while the object is inactive, so the link is already set when the item
    // becomes active.
    o.SetActive(false);
    o.AddComponent<engine::SpriteRenderer>();
    auto* d = o.AddComponent<Template20Draggable>();
    d->targetLink = link;
    o.SetActive(true);
    return *d;
  }
  // A tool at `at`, scaled by `scale`, whose carry point is its child at `carry` (local).
  Template20Tool& Tool(Vector3 at, Vector3 scale, Vector3 carry, float reach, bool fall = false) {
    engine::Object& o = Item("tool", at);
    o.transform().SetLocalScale(scale);
    // Inactive for the same reason as an item: the carry_point child, the reach and the fall
    // setting are all in place before the tool becomes active.
    o.SetActive(false);
    auto point = engine::Object::Create("carry_point", &o);
    point->transform().SetLocalPosition(carry);
    auto* tool = o.AddComponent<Template20Tool>();
    tool->toolScale = reach;
    tool->fallToTarget = fall;
    o.SetActive(true);
    return *tool;
  }
};

TEST_F(Template20ToolTest, ADraggedToolCarriesOneItemInReachOntoItsSpotAndLetsGo) {
  Target& spot = Spot("spot", Vector3(-1, 4, 0), "spot");
  // Mirrored in x: the carry point, local (1, 0), lies at world (-1, 0).
  Template20Tool& tool = Tool(Vector3(0, 0, 0), Vector3(-1, 1, 1), Vector3(1, 0, 0), 0.5f);
  // Measured from the carry point at (-1, 0), this item is 0.2 away and the next about 0.22, both
  // inside the reach of 0.5.
  Template20Draggable& first = Draggable("first", Vector3(-1.2f, 0, 0), "spot");
  Template20Draggable& second = Draggable("second", Vector3(-0.8f, 0.1f, 0), "spot");
  Step();
  EXPECT_TRUE(first.useTool);
  EXPECT_FALSE(first.canFollowMouse) << "with a tool the finger drags no item";
  ASSERT_EQ(tool.draggables.size(), 2u);

  Grab(Vector3(0, 0, 0));
  ASSERT_EQ(tool.carrying.get(), &first) << "both lie in reach; one item per drag event";
  EXPECT_EQ(first.transform().parent(), &tool.transform());
  EXPECT_EQ(second.transform().parent(), nullptr);
  auto* sprite = first.GetComponent<engine::SpriteRenderer>();
  // The carry raises the order from 0 to 2 and puts it back afterwards. The flip follows the signs
  // of the tool's scale: x is -1, y is 1.
  EXPECT_EQ(sprite->sortingOrder, 2);
  EXPECT_TRUE(sprite->flipX);
  EXPECT_FALSE(sprite->flipY);
  EXPECT_NEAR(first.playObj->scale().x, -1, 1e-5) << "divided by the mirrored tool's scale";
  EXPECT_NEAR(first.transform().position().x, tool.CarryPoint().x, 1e-4);
  EXPECT_NEAR(first.transform().position().y, tool.CarryPoint().y, 1e-4);

  // Up the screen: the item snaps once it is carried within a unit of its spot.
  MoveFinger(Vector3(0.2f, 0, 0), Vector3(0.2f, 4, 0), 40);
  // The carry point rises along x -1, straight below the spot at (-1, 4), so the distance drops
  // under one unit once y passes 3.
  EXPECT_EQ(tool.carrying.get(), nullptr);
  EXPECT_TRUE(first.targetReached);
  EXPECT_EQ(first.transform().parent(), nullptr);
  EXPECT_EQ(sprite->sortingOrder, 0);
  EXPECT_FALSE(sprite->flipX) << "the carry's flip is undone";
  EXPECT_FALSE(first.snapWhileMovingOver);
  ASSERT_EQ(tool.draggables.size(), 1u);
  EXPECT_EQ(tool.draggables[0].get(), &second);
  // The finger is still down here, so the letting go, the shorter list and the coins all come from
  // the snap and not from the release.
  EXPECT_EQ(coins->Coins(), 10);
  Finger(Vector3(0.2f, 4, 0), false);
  // targetReached was already true above, while the item still had to travel to its spot; its
  // place and scale hold only once the spot reports the end.
  ASSERT_TRUE(StepUntil([&] { return spot.finishedSnapping(); }));
  EXPECT_NEAR(first.transform().position().x, -1, 1e-3);
  EXPECT_NEAR(first.transform().position().y, 4, 1e-3);
  EXPECT_NEAR(first.transform().lossyScale().x, 1, 1e-2);
}

TEST_F(Template20ToolTest, APickUpCarriesFallsToTheSpotOrLeavesAGoToCorrectItem) {
  struct Case {
    const char* what;
    bool fall;
    bool goToCorrect;
    bool carried;
    bool sent;
  };
  const std::vector<Case> cases = {
      {"carried", false, false, true, false},
      {"a go-to-correct item stays", false, true, false, false},
      {"falls to its spot", true, false, false, true},
      {"falls to its spot whatever go-to-correct says", true, true, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A spot of its own per case, "spot0", "spot1" and so on, so that a link never matches the
    // spot of another case.
    const std::string link = "spot" + std::to_string(n++);
    Target& spot = Spot(link, Vector3(-3, 3, 0), link);
    Template20Tool& tool = Tool(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(0, 0, 0), 1);
    Template20Draggable& item = Draggable("item" + link, Vector3(0.7f, 0, 0), link);
    item.goToCorrect = c.goToCorrect;
    tool.fallToTarget = c.fall;
    Step();
    Grab(Vector3(0, 0, 0));
    EXPECT_EQ(tool.CarryingObject(), c.carried);
    // Falling wins over carrying: with fallToTarget the item is sent off at the pick-up and the
    // tool stays empty, while goToCorrect matters only without it.
    EXPECT_EQ(item.targetReached, c.sent);
    EXPECT_EQ(item.target.get(), c.sent ? &spot : nullptr);
    Finger(Vector3(0.2f, 0, 0), false);
    Step();
    EXPECT_FALSE(tool.CarryingObject()) << "the end of the drag lets go";
    EXPECT_EQ(item.transform().parent(), nullptr);
    // The carried item is let go more than 4 units from the spot at (-3, 3), too far to snap, so
    // it returns to where it began.
    const Vector3 end = c.sent ? Vector3(-3, 3, 0) : Vector3(0.7f, 0, 0);
    EXPECT_TRUE(StepUntil([&] { return (item.transform().position() - end).Magnitude() < 1e-3f; }))
        << (c.sent ? "on its spot" : "back at its start");
    // All cases share one scene, and a tool left at the origin would lie under the next case's
    // grab.
    engine::RemoveImmediate(&tool.object());
    engine::RemoveImmediate(&item.object());
    engine::RemoveImmediate(&spot.object());
  }
}

}  // namespace
