/*
 * Exercises a reward item through real finger input: its scale from its sprite, a link to another
 * scene, and a link that pays coins for a video. The fixture puts each reward under a holder
 * object, since a paid reward hides the holder. Tests release a finger on the item, step frames,
 * then read the item's state, the active scene, the warning's animation state or the coin counter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_services.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "framework/warning_popup.h"
#include "template_fixture.h"
#include "templates/play/reward_item.h"

using engine::Vector3;
using Kestrova::Ads::AdServices;
using Vantor::RewardItem;

namespace {

// The animator rests in the looping first state, so finding it in the second proves that a warning
// was triggered.
constexpr const char* kWarningController = R"({"defaultState": "hidden", "states": [
    {"name": "hidden", "length": 1, "loop": true},
    {"name": "no_videos_available_warning", "length": 0.5}]})";

// A reward in its holder, a warning popup, a game manager and the scene a link goes to.
class RewardItemTest : public TemplateTest {
 protected:
  // The controller file has to be written before the resource load below asks for it.
  void SetUp() override {
    TemplateTest::SetUp();
    game.Write("game/resources/warning.controller.json", kWarningController);
    WriteScene("Unlocked", R"([{"name": "unlocked"}])");
    auto w = engine::Object::Create("warning");
    auto* animator = w->AddComponent<engine::Animator>();
    animator->controller = engine->resources().Load<engine::AnimatorController>("warning");
    warning = w->AddComponent<Vantor::WarningPopup>();
    warning->animator = animator->HandleAs<engine::Animator>();
    Manager();
  }

  // A reward of a sprite of the given size in world units, inside a holder at `at`.
  RewardItem& Reward(float width, float height, Vector3 at = Vector3(1, -1, 0)) {
    auto holder = engine::Object::Create("holder");
    holder->transform().SetPosition(at);
    auto o = engine::Object::Create("reward", holder.get());
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    // Textures get 100 pixels per world unit, so a 6 x 3 reward is 600 x 300 pixels.
    sprite->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(int(width * 100), int(height * 100)),
                                            engine::Rect(0, 0, width * 100, height * 100));
    return *o->AddComponent<RewardItem>();
  }
  // Press and release each get a frame of their own, so the item sees two separate input changes.
  void Release(const RewardItem& item) {
    const Vector3 at = item.transform().position();
    Finger(at, true);
    Step();
    Finger(at, false);
    Step();
  }

  Vantor::WarningPopup* warning = nullptr;
};

TEST_F(RewardItemTest, ItsOwnSpriteSizesItNotItsCurrentScale) {
  struct Case {
    float width, height;  // world units; 0: no sprite
    float scale;
  };
  // The first two scales bring the longer side to 3.2 units: 6 x 0.533 and 8 x 0.4. A 3-unit
  // square keeps scale 1, as does an item without a sprite.
  const Case cases[] = {{6, 3, 2 / 3.0f * 0.8f}, {4, 8, 0.4f}, {3, 3, 1}, {0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    RewardItem& item =
        c.width > 0 ? Reward(c.width, c.height) : *engine::Object::Create("plain")->AddComponent<RewardItem>();
    // A starting scale of 3 would make the 6-unit sprite measure 18, so a result based on the
    // current size would miss the expected value.
    item.transform().SetLocalScale(Vector3(3, 3, 3));
    item.CalculateSize();
    EXPECT_NEAR(item.transform().localScale().x, c.scale, 1e-5);
    EXPECT_NEAR(item.transform().localScale().y, c.scale, 1e-5);
    EXPECT_TRUE(item.circleCollider) << "its collider is added at creation";
  }
}

TEST_F(RewardItemTest, AReleaseFollowsItsLink) {
  RewardItem& none = Reward(1, 1, Vector3(-2, 0, 0));
  Release(none);
  // Thirty frames leave time for a delayed scene change to show itself.
  Step(30);
  EXPECT_NE(engine->scenes().activeScene().name(), "Unlocked") << "an empty link does nothing";
  RewardItem& linked = Reward(1, 1, Vector3(2, 0, 0));
  linked.sceneLink = "Unlocked";
  Release(linked);
  EXPECT_TRUE(StepUntil([&] { return engine->scenes().activeScene().name() == "Unlocked"; }, 120));
}

// Ads are not switched on here, so the release finds no video: the item stays enabled, its holder
// visible and the counter at zero.
TEST_F(RewardItemTest, TheCoinsRewardWithoutAVideoWarnsAndStays) {
  RewardItem& item = Reward(1, 1);
  item.sceneLink = RewardItem::kWatchAdLink;
  item.coinsRewardValue = 50;
  Release(item);
  EXPECT_EQ(warning->animator->currentStateName(), "no_videos_available_warning");
  EXPECT_EQ(item.state, RewardItem::STAT_ENABLED);
  EXPECT_TRUE(item.object().parent()->activeSelf());
  EXPECT_EQ(coins->Coins(), 0);
}

TEST_F(RewardItemTest, ACompletedVideoPaysAtTheItemOnceAndHidesItsHolder) {
  auto hook = AdsOn(3);
  RewardItem& item = Reward(1, 1, Vector3(1.5f, -1, 0));
  item.sceneLink = RewardItem::kWatchAdLink;
  item.coinsRewardValue = 50;
  Release(item);
  EXPECT_EQ(item.state, RewardItem::STAT_SHOWING_VIDEO_AD);
  EXPECT_EQ(hook->ShowRequests(), std::vector<std::string>{"ShowAd(reward_coins)"});
  // The hidden holder marks the end of the video, so the payment is checked only after it.
  ASSERT_TRUE(StepUntil([&] { return !item.object().parent()->activeSelf(); }));
  EXPECT_FALSE(AdServices::ad_completed) << "the completion is taken";
  EXPECT_EQ(coins->Coins(), 50);
  ASSERT_EQ(CoinStarts().size(), 1u);
  // One frame on its way to the counter (up and left), the coin is still by the item.
  EXPECT_NEAR(CoinStarts().front().x, 1.5f, 0.3f);
  EXPECT_NEAR(CoinStarts().front().y, -1, 0.3f);
  // Further frames would reveal a second payment as a total above 50.
  Step(30);
  EXPECT_EQ(coins->Coins(), 50);
}

}  // namespace
