#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/resources.h"
#include "engine_fixture.h"

using engine::Object;
using engine::SkeletonAnimation;
using engine::SkeletonTrackEntry;

namespace {

constexpr const char* kSkeleton = R"({
  "scale": 0.5,
  "defaultMix": 0,
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 100, "y": 0, "rotation": 90}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "hand", "bone": "arm", "attachment": "fist"}],
  "skins": [{"name": "default", "attachments": {
               "body": {"body": {"width": 40, "height": 20}},
               "hand": {"fist": {"x": 10, "width": 10, "height": 10}, "open": {"x": 10, "width": 12, "height": 12}}}},
            {"name": "gold", "attachments": {"body": {"body": {"width": 60, "height": 20}}}}],
  "animations": [
    {"name": "jump", "duration": 0.3, "events": [{"time": 0.1, "name": "takeoff"}],
     "attachments": [{"slot": "hand", "time": 0.2, "name": "open"}]},
    {"name": "idle", "duration": 0.2, "events": [{"time": 0.0, "name": "breathe"}]}
  ]})";

class SkeletonAnimationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game.Write("game/resources/Characters/hero.skeleton.json", kSkeleton);
    auto o = Object::Create("hero");
    o->transform().SetPosition(engine::Vector3(10, 0, 0));
    skel = o->AddComponent<SkeletonAnimation>();
    skel->skeletonDataAsset = engine->resources().Load<engine::SkeletonData>("Characters/hero");
    skel->Initialize();
    auto* state = skel->state();
    state->Start += [this](SkeletonTrackEntry& e) { Log("start:" + e.animation->name); };
    state->Complete += [this](SkeletonTrackEntry& e) { Log("complete:" + e.animation->name); };
    state->End += [this](SkeletonTrackEntry& e) { Log("end:" + e.animation->name); };
    state->Event += [this](SkeletonTrackEntry&, const engine::SkeletonEventData& ev) { Log("event:" + ev.name); };
  }
  void Log(const std::string& what) { got.push_back(what + "@" + std::to_string(engine->time().frameCount)); }
  SkeletonAnimation* skel = nullptr;
  std::vector<std::string> got;
};

TEST_F(SkeletonAnimationTest, NonLoopingThenQueuedWithOneCompletePerLoop) {
  ASSERT_TRUE(skel->valid());
  skel->SetAnimation(0, "jump", false);
  skel->AddAnimation(0, "idle", true, 0);
  Frames(7, 0.1f);
  EXPECT_EQ(got, (std::vector<std::string>{"start:jump@0", "event:takeoff@1", "complete:jump@3", "end:jump@3",
                                           "start:idle@3", "event:breathe@3", "complete:idle@5", "event:breathe@5",
                                           "complete:idle@7", "event:breathe@7"}));
  EXPECT_EQ(skel->AnimationName(), "idle");
}

TEST_F(SkeletonAnimationTest, TimeScaleZeroFreezesTheTrack) {
  skel->SetAnimation(0, "jump", false);
  Frames(1, 0.1f);
  skel->timeScale = 0;
  Frames(10, 0.1f);
  EXPECT_NEAR(skel->state()->GetCurrent(0)->trackTime, 0.1f, 1e-6f);
  skel->timeScale = 1;
  skel->state()->timeScale = 2;
  Frames(1, 0.1f);
  EXPECT_EQ(got.back(), "complete:jump@12");
}

TEST_F(SkeletonAnimationTest, CallbacksMaySetAnotherAnimationAndUnknownNamesAreRefused) {
  skel->state()->Complete += [this](SkeletonTrackEntry& e) {
    if (e.animation->name == "jump") skel->SetAnimationName("idle");
  };
  skel->SetAnimationName("jump");
  Frames(3, 0.1f);
  EXPECT_EQ(skel->AnimationName(), "idle");
  EXPECT_EQ(skel->SetAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(skel->AnimationName(), "idle");
  EXPECT_EQ(skel->GetAnimation(1)->name, "idle");
  EXPECT_EQ(skel->FindAnimation("jump"), skel->GetAnimation(0));
  EXPECT_EQ(skel->GetAnimation(2), nullptr);
}

TEST_F(SkeletonAnimationTest, QuadsFollowBonesAttachmentSwapsSkinsAndSetupPose) {
  auto quads = skel->WorldQuads();
  ASSERT_EQ(quads.size(), 2u);
  // body: 40 × 20 at the root, scale 0.5, object at x 10.
  EXPECT_NEAR(quads[0].corners[0].x, 0.0f, 1e-4f);
  EXPECT_NEAR(quads[0].corners[2].x, 20.0f, 1e-4f);
  EXPECT_NEAR(quads[0].corners[2].y, 5.0f, 1e-4f);
  // hand: the arm is turned by 90°, so the attachment's x offset of 10 points up from (100, 0).
  EXPECT_NEAR((quads[1].corners[0].x + quads[1].corners[2].x) / 2, 10 + 50.0f, 1e-4f);
  EXPECT_NEAR((quads[1].corners[0].y + quads[1].corners[2].y) / 2, 5.0f, 1e-4f);

  auto picture = std::make_shared<int>(7);
  ASSERT_TRUE(skel->SetSlotRegion("hand", "sticker", picture, engine::Vector2(30, 30)));
  quads = skel->WorldQuads();
  EXPECT_EQ(quads[1].attachmentName, "sticker");
  EXPECT_EQ(quads[1].region, picture);
  EXPECT_NEAR(std::abs(quads[1].corners[2].x - quads[1].corners[0].x), 15.0f, 1e-4f);

  EXPECT_TRUE(skel->ClearAttachment("hand"));
  EXPECT_EQ(skel->WorldQuads().size(), 1u);
  EXPECT_FALSE(skel->SetAttachment("tail", "x"));
  EXPECT_EQ(skel->FindSlot("tail"), nullptr);

  EXPECT_TRUE(skel->SetSkin("gold"));
  EXPECT_NEAR(skel->GetLocalBounds().size().x, 30.0f, 1e-4f);
  EXPECT_FALSE(skel->SetSkin("silver"));
  skel->SetToSetupPose();
  EXPECT_EQ(skel->WorldQuads().size(), 2u);

  skel->SetColor(engine::Color(1, 0, 0, 1));
  skel->SetAlpha(0.5f);
  EXPECT_EQ(skel->WorldQuads()[0].color, engine::Color(1, 0, 0, 0.5f));
}

TEST_F(SkeletonAnimationTest, AttachmentKeysSwapTheSlotAsTheAnimationPassesThem) {
  skel->SetAnimation(0, "jump", false);
  Frames(1, 0.1f);
  EXPECT_EQ(skel->FindSlot("hand")->attachment->name, "fist");
  Frames(1, 0.1f);
  EXPECT_EQ(skel->FindSlot("hand")->attachment->name, "open");
  skel->Initialize();
  EXPECT_EQ(skel->FindSlot("hand")->attachment->name, "fist");
  EXPECT_EQ(skel->AnimationName(), "");
}

TEST_F(SkeletonAnimationTest, SceneDataBuildsAndStartsTheSkeleton) {
  WriteScene("s", R"([{"name": "npc", "components": [{"type": "SkeletonAnimation",
      "skeletonDataAsset": "Characters/hero", "animationName": "idle", "loop": true}]}])");
  engine->scenes().LoadScene("s");
  Frames(1, 0.1f);
  auto* npc = Object::Find("npc")->GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(npc->valid());
  EXPECT_EQ(npc->AnimationName(), "idle");
  EXPECT_TRUE(npc->state()->GetCurrent(0)->loop);
}

}  // namespace
