#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/circle_collider_2d.h"
#include "tool_fixture.h"

using engine::Vector3;
using Vantor::MovableTool;
using Vantor::PlayObj;

namespace {

class MovableToolTest : public ToolTest {
 protected:
  MovableTool& Draggable(Vector3 at) {
    engine::Object& o = Item("toy", at);
    auto* tool = o.AddComponent<MovableTool>();
    Step();
    return *tool;
  }
  static float DistanceXY(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

TEST_F(MovableToolTest, ReleasedTenUnitsAwayIsBackInHalfASecondAndAFrame) {
  MovableTool& tool = Draggable(Vector3(0, 0, 0));
  Grab(Vector3(0.25f, 0, 0));
  ASSERT_TRUE(tool.active);
  EXPECT_NEAR(tool.offset.x, -0.45f, 1e-4);  // the object stays where it was grabbed relative to the finger
  MoveFinger(Vector3(0.45f, 0, 0), Vector3(10.45f, 0, 0), 5);
  EXPECT_NEAR(tool.playObj->m_position.x, 10, 1e-3);
  Finger(Vector3(10.45f, 0, 0), false);
  Step();  // the release frame takes the first step back
  EXPECT_FALSE(tool.active);

  // 10 units at 20 per second: 30 steps of 1/60 s; the scene object shows the last one a frame later.
  Step(29);
  EXPECT_GT(DistanceXY(tool.transform().position(), tool.startingPos), 0.1f);
  // Within half a unit it already counts as back, while it still moves in.
  EXPECT_TRUE(tool.IsReturnToStartingPosCompleted());
  Step(1);
  EXPECT_LE(DistanceXY(tool.transform().position(), tool.startingPos), 0.1f);
  Step(10);
  EXPECT_NEAR(tool.playObj->m_position.x, 0, 1e-4);
}

TEST_F(MovableToolTest, ReturnedCountsFromHalfAUnitOnEachAxis) {
  MovableTool& tool = Draggable(Vector3(2, 1, 0));
  EXPECT_FLOAT_EQ(tool.startingPos.x, 2);
  EXPECT_FLOAT_EQ(tool.startingPos.y, 1);
  struct Case {
    Vector3 at;
    bool back;
  };
  for (const Case c : {Case{{2.45f, 1.45f, 0}, true}, Case{{2, 1.55f, 0}, false}, Case{{1.45f, 1, 0}, false},
                       Case{{2, 1, 30}, true}}) {
    tool.playObj->m_position = c.at;
    EXPECT_EQ(tool.IsReturnToStartingPosCompleted(), c.back) << c.at.x << "," << c.at.y;
  }
}

TEST_F(MovableToolTest, DepthIsSetOnceFromTheDragStart) {
  MovableTool& tool = Draggable(Vector3(0, 0, 0));
  Finger(Vector3(0, 0, 0), true);
  Step();
  // A scripted animation has the object two units nearer the camera as the drag begins.
  Vector3 shown = tool.transform().position();
  shown.z = -2;
  tool.transform().SetPosition(shown);
  Finger(Vector3(0.2f, 0, 0), true);
  Step();
  ASSERT_TRUE(tool.active);
  EXPECT_FLOAT_EQ(tool.offset.z, -2);
  float lastX = tool.playObj->m_position.x;
  for (int i = 1; i <= 6; ++i) {
    Finger(Vector3(0.2f + 0.5f * static_cast<float>(i), 0, 0), true);
    Step();
    // Depth plus the offset, the same on every step: the object keeps its place among the layers.
    EXPECT_FLOAT_EQ(tool.playObj->m_position.z, -2) << "step " << i;
    EXPECT_NEAR(tool.playObj->m_position.x - lastX, 0.5f, 1e-3);
    lastX = tool.playObj->m_position.x;
  }
}

TEST_F(MovableToolTest, DisableCollidersStopsDragsButNotTheReturn) {
  MovableTool& tool = Draggable(Vector3(0, 0, 0));
  engine::Object& other = Item("other", Vector3(3, 3, 0));
  other.AddComponent<engine::CircleCollider2D>();
  tool.DisableColliders();
  const auto colliders = engine->FindComponentsOfType<engine::Collider2D>();
  EXPECT_EQ(colliders.size(), 3u);
  for (auto* collider : colliders) EXPECT_FALSE(collider->enabled()) << collider->object().name();

  tool.playObj->m_position = Vector3(4, 0, 0);
  Finger(Vector3(4, 0, 0), true);
  Step();
  engine::PointerEventData event;
  tool.OnBeginDrag(event);
  Finger(Vector3(1, 2, 0), true);
  Step();
  tool.OnDrag(event);
  EXPECT_FALSE(tool.active);
  EXPECT_FLOAT_EQ(tool.playObj->m_position.x, 4);

  tool.ReturnToStartPosition();
  Step(12 + 1);
  EXPECT_LE(DistanceXY(tool.transform().position(), tool.startingPos), 0.1f);
}

TEST_F(MovableToolTest, DragDuringTheReturnFollowsThePointerAndTheReturnPullsBetweenMoves) {
  constexpr float kPull = 20.0f * kDt;
  MovableTool& tool = Draggable(Vector3(0, 0, 0));
  Grab(Vector3(0, 0, 0));
  MoveFinger(Vector3(0.2f, 0, 0), Vector3(6.2f, 0, 0), 3);
  Finger(Vector3(6.2f, 0, 0), false);
  Step(3);
  const Vector3 grabAt = tool.playObj->m_position;
  EXPECT_NEAR(grabAt.x, 6 - 3 * kPull, 1e-3);

  // Grabbed again while the return still runs.
  Grab(grabAt);
  ASSERT_TRUE(tool.active);
  for (int i = 1; i <= 3; ++i) {
    const Vector3 finger = grabAt + Vector3(0.2f, 0.5f * static_cast<float>(i), 0);
    Finger(finger, true);
    Step();
    // Where the finger puts it, less one step of the running return.
    const Vector3 followed = finger + Vector3(tool.offset.x, tool.offset.y, 0);
    EXPECT_NEAR(DistanceXY(tool.playObj->m_position, followed), kPull, 1e-3) << "move " << i;
  }
  // A frame without pointer movement: only the return moves it.
  const Vector3 held = tool.playObj->m_position;
  Step();
  EXPECT_NEAR(DistanceXY(held, tool.startingPos) - DistanceXY(tool.playObj->m_position, tool.startingPos), kPull,
              1e-3);
}

}  // namespace
