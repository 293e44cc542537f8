/*
 * Loads small JSON scenes and checks how a PlayObj and the engine transform of its object stay in
 * step. The transform feeds the PlayObj at its first frame; from then on the PlayObj holds
 * position, scale and rotation and writes them out at the frame step, or at once through
 * UpdatePosition. The tests therefore set a value, run Frames and then read the transform. The
 * last test covers the defaults and the fields read from scene data.
 */
#include <cmath>

#include "engine/transform.h"
#include "framework/play_obj.h"
#include "framework/tool_lock.h"
#include "framework_fixture.h"
#include "templates/play/template50_player.h"

using Vantor::PlayObj;

namespace {

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class PlayObjTransformTest : public FrameworkTest {
 protected:
  // Both arguments are spliced into the JSON as text, so a non-empty one must begin with a comma:
  // playObjFields lands inside the PlayObj entry, extra after its closing brace as further
  // components. The result is null when the object or its PlayObj is not found, hence the
  // ASSERT_NE in the callers.
  PlayObj* LoadOne(const std::string& playObjFields, const std::string& extra = "") {
    WriteScene("s", R"([{"name": "parent", "position": [10, 0, 0], "children": [
                         {"name": "obj", "position": [1, 2, 3], "rotation": 30, "scale": [2, 2, 1],
                          "components": [{"type": "PlayObj")" + playObjFields + "}" + extra + "]}]}]");
    engine->scenes().LoadScene("s");
    Frames(2);
    auto* obj = engine::Object::Find("parent/obj");
    return obj ? obj->GetComponent<PlayObj>() : nullptr;
  }
};

TEST_F(PlayObjTransformTest, TakesTheSceneTransformOnItsFirstFrameAndWritesItsOwnEveryFrame) {
  PlayObj* p = LoadOne("");
  ASSERT_NE(p, nullptr);
  // World space: the parent's (10, 0, 0) plus the local (1, 2, 3).
  ExpectNear(p->position(), {11, 2, 3});
  ExpectNear(p->scale(), {2, 2, 1});
  EXPECT_NEAR(p->rotation2D(), 30, 1e-3f);

  // Someone else moving the scene object is undone by the next frame step.
  p->transform().SetPosition({50, 50, 50});
  p->SetPosition({-4, 5, 6});
  p->SetScale({0.5f, 3, 1});
  p->SetRotation2D(90);
  ExpectNear(p->transform().position(), {50, 50, 50});  // writes show at the next frame, not at once
  Frames(1);
  ExpectNear(p->transform().position(), {-4, 5, 6});
  ExpectNear(p->transform().localScale(), {0.5f, 3, 1});
  EXPECT_NEAR(p->transform().eulerAngles().z, 90, 1e-3f);

  p->SetPosition({7, 7, 7});
  p->UpdatePosition();  // at once
  ExpectNear(p->transform().position(), {7, 7, 7});
}

TEST_F(PlayObjTransformTest, GuiElementGetsItsLogicalPositionAsLocalPositionAtDepthOne) {
  PlayObj* p = LoadOne(R"(, "isGUIElement": true)");
  ASSERT_NE(p, nullptr);
  // The parent stands at x = 10, so a world position of 3 would read back as local -7. Local x and
  // y stay 3 and 4, and the -8 gives way to the fixed depth 1.
  p->SetPosition({3, 4, -8});
  Frames(1);
  ExpectNear(p->transform().localPosition(), {3, 4, 1});
}

TEST_F(PlayObjTransformTest, ToolLockBadgeFollowsEveryFrame) {
  PlayObj* p = LoadOne("", R"(, {"type": "ToolLock"})");
  ASSERT_NE(p, nullptr);
  auto* lock = p->object().GetComponent<Vantor::ToolLock>();
  ASSERT_TRUE(p->toolLock);
  // LoadOne has already run frames, so the count is compared with its value here and not with
  // zero.
  const int before = lock->updatePositionCalls;
  Frames(3);
  EXPECT_EQ(lock->updatePositionCalls, before + 3);
  EXPECT_EQ(lock->playObj.get(), p);
}

TEST_F(PlayObjTransformTest, RunnerPlayerWithAParentKeepsItsPositionToItself) {
  PlayObj* p = LoadOne("", R"(, {"type": "Template50Player"})");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->disablePositionOverrideByAnimation);

  // The second object differs in two ways: it has no parent and it is the main player. Here the
  // flag stays off.
  WriteScene(
      "t",
      R"([{"name": "root", "components": [{"type": "PlayObj"}, {"type": "Template50Player", "mainPlayer": true}]}])");
  engine->scenes().LoadScene("t");
  Frames(2);
  EXPECT_FALSE(engine::Object::Find("root")->GetComponent<PlayObj>()->disablePositionOverrideByAnimation);
}

TEST_F(PlayObjTransformTest, DefaultsAndSceneData) {
  // Built without an engine object or scene, so these values come from construction alone. The
  // sound records must exist by then too, as clickSound is dereferenced below.
  PlayObj fresh;
  EXPECT_TRUE(fresh.inputAllowed);
  EXPECT_TRUE(fresh.visible);
  EXPECT_EQ(fresh.animationSpeed, 4);
  EXPECT_FLOAT_EQ(fresh.amplitude, -0.2f);
  EXPECT_EQ(fresh.alignment, Vantor::ObjectAlignment::ALIGN_NONE);
  EXPECT_EQ(fresh.clickSound->audioVoulme, 1);

  // Enums are stored as plain numbers: 29, 2, 1 and 8 must come back as the enumerators checked
  // below. Renumbering an enum would change the meaning of existing scene data.
  PlayObj* p = LoadOne(R"(, "subtype": 29, "objectID": "cake", "alignment": 2, "lockedWithCoins": 40,
      "clickSound": {"audioVoulme": 0.5, "loop": true},
      "payCoinsForStatusOnClick": [{"statusAmount": 30, "coinsAmount": 5, "statusBarID": "hunger"}],
      "ShowOrHideOtherObjectsOnClick": [{"ObjectID": "lid", "action": 1}],
      "PlayDBAnimationForOtherObjects": [{"objectID": "cat", "action": 8, "animation": "jump"}])");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->subtype, Vantor::ObjectSubType::TYPE_SMART_OBJECT);
  EXPECT_EQ(p->objectID, "cake");
  EXPECT_EQ(p->alignment, Vantor::ObjectAlignment::ALIGN_RIGHT);
  EXPECT_EQ(p->lockedWithCoins, 40);
  EXPECT_FLOAT_EQ(p->clickSound->audioVoulme, 0.5f);
  EXPECT_TRUE(p->clickSound->loop);
  EXPECT_EQ(p->idleSound->audioVoulme, 1);  // not in the data: the default record
  ASSERT_EQ(p->payCoinsForStatusOnClick.size(), 1u);
  EXPECT_EQ(p->payCoinsForStatusOnClick[0].coinsAmount, 5);
  EXPECT_EQ(p->ShowOrHideOtherObjectsOnClick[0].action, PlayObj::VisibilityAction::Hide);
  EXPECT_EQ(p->PlayDBAnimationForOtherObjects[0].action, PlayObj::PlayDBAnimationForOtherObject::Action::Touch_Start);
  // The press spring's curve has its four keys.
  EXPECT_NEAR(p->springCurve.Evaluate(0.5f), 1.05f, 1e-4f);
  // The curve overshoots to 1.05 at half time, falls back under 1 here and settles on 1 at the
  // end.
  EXPECT_NEAR(p->springCurve.Evaluate(0.8f), 0.85f, 1e-4f);
  EXPECT_NEAR(p->springCurve.Evaluate(1), 1, 1e-4f);
}

}  // namespace
