/*
 * Plays a small skeleton described in JSON and checks three sides of it: the order and frame of
 * its callbacks, the geometry of its slots, and the pixels it leaves in a render. The first
 * fixture logs track events with their frame number and reads world quads directly. The second
 * puts a camera over an 8 × 8 target, where positions fall on whole pixels and colours can be
 * compared exactly. In both, the data asset is set before Initialize, which builds the state and
 * pose that the tests then use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/camera.h"
#include "engine/render/color_bytes.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/resources.h"
#include "engine_fixture.h"

using engine::Object;
using engine::SkeletonAnimation;
using engine::SkeletonTrackEntry;

namespace {

// The scale of 0.5 applies to bone positions and attachment sizes alike, so the arm sits 50 units
// from the root. With a mix of 0, a new animation replaces the old one without a blend, so the end
// of one and the start of the next share a frame.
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
    // The state is fetched after Initialize because the handlers must be attached to the one that
    // will play.
    auto* state = skel->state();
    state->Start += [this](SkeletonTrackEntry& e) { Log("start:" + e.animation->name); };
    state->Complete += [this](SkeletonTrackEntry& e) { Log("complete:" + e.animation->name); };
    state->End += [this](SkeletonTrackEntry& e) { Log("end:" + e.animation->name); };
    state->Event += [this](SkeletonTrackEntry&, const engine::SkeletonEventData& ev) { Log("event:" + ev.name); };
  }
  // The frame number turns the order of calls into a timeline; calls made before the first frame
  // are logged with @0.
  void Log(const std::string& what) { got.push_back(what + "@" + std::to_string(engine->time().frameCount)); }
  SkeletonAnimation* skel = nullptr;
  std::vector<std::string> got;
};

TEST_F(SkeletonAnimationTest, NonLoopingThenQueuedWithOneCompletePerLoop) {
  ASSERT_TRUE(skel->valid());
  skel->SetAnimation(0, "jump", false);
  skel->AddAnimation(0, "idle", true, 0);
  Frames(7, 0.1f);
  // Jump lasts 0.3 s, so at 0.1 s a frame its 0.1 s event falls on frame 1 and its end on frame 3,
  // where the queued idle starts. Idle loops every 0.2 s and so completes on frames 5 and 7. Its
  // event at time 0 comes again after each completion, as the next loop begins.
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
  // The component's and the state's time scales multiply: 0.1 + 0.1 × 1 × 2 reaches the duration
  // of 0.3. The frame is 1 + 10 + 1 = 12, since frozen frames are still counted.
  EXPECT_EQ(got.back(), "complete:jump@12");
}

TEST_F(SkeletonAnimationTest, CallbacksMaySetAnotherAnimationAndUnknownNamesAreRefused) {
  // Replaces the animation from inside the state's own callback, so the track changes while it is
  // being updated. The name check keeps idle's own completions from restarting it.
  skel->state()->Complete += [this](SkeletonTrackEntry& e) {
    if (e.animation->name == "jump") skel->SetAnimationName("idle");
  };
  skel->SetAnimationName("jump");
  Frames(3, 0.1f);
  EXPECT_EQ(skel->AnimationName(), "idle");
  // An unknown name returns null and leaves the current animation playing.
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

  auto picture = engine::Sprite::Create(nullptr, engine::Rect(0, 0, 4, 4), engine::Vector2(0.5f, 0.5f), 1.0f);
  ASSERT_TRUE(skel->SetSlotSprite("hand", "sticker", picture, engine::Vector2(30, 30)));
  quads = skel->WorldQuads();
  EXPECT_EQ(quads[1].attachmentName, "sticker");
  EXPECT_EQ(quads[1].sprite, picture);
  // The given size is in skeleton units: 30 × 0.5 = 15. The quarter turn puts corner 2 to the left
  // of corner 0, hence the absolute value.
  EXPECT_NEAR(std::abs(quads[1].corners[2].x - quads[1].corners[0].x), 15.0f, 1e-4f);
  // Without a size the sprite keeps its world size (4 units) under the data's scale of 0.5.
  ASSERT_TRUE(skel->SetSlotSprite("hand", "sticker", picture));
  EXPECT_NEAR(std::abs(skel->WorldQuads()[1].corners[2].x - skel->WorldQuads()[1].corners[0].x), 4.0f, 1e-4f);
  EXPECT_FALSE(skel->SetSlotSprite("tail", "sticker", picture));

  EXPECT_TRUE(skel->ClearAttachment("hand"));
  // A slot without an attachment yields no quad, so only the body is left.
  EXPECT_EQ(skel->WorldQuads().size(), 1u);
  EXPECT_FALSE(skel->SetAttachment("tail", "x"));
  EXPECT_EQ(skel->FindSlot("tail"), nullptr);

  EXPECT_TRUE(skel->SetSkin("gold"));
  // The gold body is 60 × 0.5 = 30 wide. This holds only because the hand was cleared; its quad
  // reaches x 52.5 and would widen the bounds to 67.5.
  EXPECT_NEAR(skel->GetLocalBounds().size().x, 30.0f, 1e-4f);
  EXPECT_FALSE(skel->SetSkin("silver"));
  skel->SetToSetupPose();
  // The setup pose gives the cleared hand its attachment back, though the gold skin lists nothing
  // for that slot.
  EXPECT_EQ(skel->WorldQuads().size(), 2u);

  skel->SetColor(engine::Color(1, 0, 0, 1));
  skel->SetAlpha(0.5f);
  // SetAlpha replaces only the alpha and keeps the red set before it.
  EXPECT_EQ(skel->WorldQuads()[0].color, engine::Color(1, 0, 0, 0.5f));
}

TEST_F(SkeletonAnimationTest, AttachmentKeysSwapTheSlotAsTheAnimationPassesThem) {
  skel->SetAnimation(0, "jump", false);
  Frames(1, 0.1f);
  EXPECT_EQ(skel->FindSlot("hand")->attachment->name, "fist");
  Frames(1, 0.1f);
  // The track is now at 0.2, exactly the time of the key, and a key counts as passed once its time
  // is reached.
  EXPECT_EQ(skel->FindSlot("hand")->attachment->name, "open");
  // Initializing again discards the running track and returns the slots to their setup
  // attachments.
  skel->Initialize();
  EXPECT_EQ(skel->FindSlot("hand")->attachment->name, "fist");
  EXPECT_EQ(skel->AnimationName(), "");
}

TEST_F(SkeletonAnimationTest, SceneDataBuildsAndStartsTheSkeleton) {
  WriteScene("s", R"([{"name": "npc", "components": [{"type": "SkeletonAnimation",
      "skeletonDataAsset": "Characters/hero", "animationName": "idle", "loop": true}]}])");
  engine->scenes().LoadScene("s");
  // Nobody calls Initialize or SetAnimation here; the component does both from its fields.
  Frames(1, 0.1f);
  auto* npc = Object::Find("npc")->GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(npc->valid());
  EXPECT_EQ(npc->AnimationName(), "idle");
  EXPECT_TRUE(npc->state()->GetCurrent(0)->loop);
}

// One skeleton unit is one world unit is one pixel of an 8 × 8 target seen by a camera of size 4 at
// the origin: pixel x covers world [x − 4, x − 3). The body covers pixels x 0..3, y 1..2; the hand
// hangs on an arm turned by 90° and covers pixels x 5..6, y 5..6.
constexpr const char* kPuppet = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 2, "rotation": 90}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "hand", "bone": "arm", "attachment": "fist"}],
  "skins": [{"name": "default", "attachments": {
               "body": {"body": {"x": -2, "y": -2, "width": 4, "height": 2}},
               "hand": {"fist": {"x": 2, "width": 2, "height": 2}}}}]})";

class SkeletonRenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game.Write("game/resources/puppet.skeleton.json", kPuppet);
    target = std::make_shared<engine::RenderTexture>(8, 8);
    auto cam = Object::Create("Camera");
    cam->transform().SetPosition(engine::Vector3(0, 0, -10));
    auto* camera = cam->AddComponent<engine::Camera>();
    // The size is half the visible height: 8 units over 8 pixels, one each.
    camera->orthographicSize = 4;
    camera->backgroundColor = engine::Color(0, 0, 0, 1);
    camera->SetTargetTexture(target);
    skel = Object::Create("puppet")->AddComponent<SkeletonAnimation>();
    skel->skeletonDataAsset = engine->resources().Load<engine::SkeletonData>("puppet");
    skel->Initialize();
  }
  engine::Color32 At(int x, int y) const { return target->texels().At(x, y); }
  // A point-filtered picture: red, green along the bottom row, blue, white along the top.
  static std::shared_ptr<engine::Sprite> Sticker() {
    auto t = std::make_shared<engine::Texture2D>(2, 2);
    // Point filtering keeps neighbouring texels from blending, which the exact colour checks
    // depend on.
    t->filterMode = engine::FilterMode::Point;
    t->SetPixels32(std::vector<engine::Color32>{kRed, kGreen, kBlue, kWhite});
    t->Apply();
    return engine::Sprite::Create(t, engine::Rect(0, 0, 2, 2), engine::Vector2(0.5f, 0.5f), 1.0f);
  }

  static constexpr engine::Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
      kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
  std::shared_ptr<engine::RenderTexture> target;
  SkeletonAnimation* skel = nullptr;
};

TEST_F(SkeletonRenderTest, SlotAttachmentSwapsAreVisibleInARender) {
  Frames(1);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      // These attachments have no sprite and draw as plain white, so each pixel is either white or
      // background.
      const bool body = x <= 3 && (y == 1 || y == 2), hand = (x == 5 || x == 6) && (y == 5 || y == 6);
      EXPECT_EQ(At(x, y), body || hand ? kWhite : kBlack) << x << "," << y;
    }

  // The sprite's pixels follow the arm: turned a quarter counter-clockwise, its bottom row runs upwards
  // on the right.
  ASSERT_TRUE(skel->SetSlotSprite("hand", "sticker", Sticker()));
  Frames(1);
  EXPECT_EQ(At(6, 5), kRed);
  EXPECT_EQ(At(6, 6), kGreen);
  EXPECT_EQ(At(5, 5), kBlue);
  EXPECT_EQ(At(5, 6), kWhite);

  // Skeleton colour and alpha tint every slot: half-transparent red over the black background.
  skel->SetColor(engine::Color(1, 0, 0, 128.0f / 255.0f));
  Frames(1);
  // White times the tint is pure red, and at alpha 128 / 255 over black it leaves 128. The
  // sticker's green texel has no red, so the tint turns it black.
  EXPECT_EQ(At(0, 1), (engine::Color32{128, 0, 0, 255}));
  EXPECT_EQ(At(6, 5), (engine::Color32{128, 0, 0, 255}));
  EXPECT_EQ(At(6, 6), kBlack);

  EXPECT_TRUE(skel->ClearAttachment("hand"));
  // With the tint gone the body is white again, so black at the hand can only come from the
  // cleared slot.
  skel->SetColor(engine::Color::White());
  Frames(1);
  EXPECT_EQ(At(6, 5), kBlack);
  EXPECT_EQ(At(5, 6), kBlack);
  EXPECT_EQ(At(0, 1), kWhite);
}

TEST_F(SkeletonRenderTest, SortedWithSpritesByLayerAndOrder) {
  auto cover = Object::Create("cover");
  cover->transform().SetPosition(engine::Vector3(-2, -2, 0));
  auto* sprite = cover->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = Sticker();  // 2 × 2 around pixel corner (2, 2): red on pixel (1, 1)
  sprite->sortingOrder = 1;
  Frames(1);
  EXPECT_EQ(At(1, 1), kRed);
  skel->sortingOrder = 2;
  Frames(1);
  EXPECT_EQ(At(1, 1), kWhite);
  engine::SortingLayer::SetLayers({"Back", "Default"});
  skel->sortingLayerName = "Back";
  Frames(1);
  // The layer outranks the order: the skeleton's order 2 is still above the sprite's 1, but its
  // layer is drawn first.
  EXPECT_EQ(At(1, 1), kRed);
  // The bounds enclose both slots: the left edge comes from the body, the top from the hand.
  EXPECT_NEAR(skel->bounds().min().x, -4.0f, 1e-4f);
  EXPECT_NEAR(skel->bounds().max().y, 3.0f, 1e-4f);
}

}  // namespace
