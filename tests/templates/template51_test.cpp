/*
 * Drives the reward screen through a whole visit: the level bar plays its entry, the level text
 * appears, the rewards come in, and a button or a video ends it. Each test lists rewards with
 * Reward and then calls Screen, which sets the player's level and experience, builds the template
 * and runs its first frame. The tests then step frames and read holders, scales, sounds and scene
 * names. Rewards must be listed before Screen, since that is where the offer is made and the
 * holders are put in. Table tests repeat SetUp for each case, so nothing from one case reaches the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "core/app_config.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/text/text_mesh.h"
#include "template_fixture.h"
#include "templates/play/reward_item.h"
#include "templates/play/rewards_list.h"
#include "templates/play/template51.h"

using engine::Vector3;
using Kestrova::Ads::AdServices;
using Vantor::RewardItem;
using Vantor::Template51;

namespace {

// The level bar: its entry "fill" (0.5 s) shows the star's attachment at 0.25 s, then "idle" follows.
constexpr const char* kBar = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "numberStar_mainYellowStar", "bone": "root"}],
  "skins": [{"name": "default", "attachments": {"numberStar_mainYellowStar": {"star": {"width": 1, "height": 1}}}}],
  "animations": [
    {"name": "fill", "duration": 0.5,
     "attachments": [{"slot": "numberStar_mainYellowStar", "time": 0.25, "name": "star"}]},
    {"name": "idle", "duration": 1}]})";

// The reward screen: a level bar whose entry is "fill", its level text, a rewards list with one
// effect template each (white rays, unlock, sparkle), a coins reward in its own holder, a game
// manager, sounds of their own, and the scenes the buttons go to ("Map" is build index 1).
class Template51Test : public TemplateTest {
 protected:
  // The scenes and the unlock clip come first, then the bar, the list and the coins reward, and
  // only then Manager and a frame. The level rules are written after that frame and before Screen,
  // which relies on them.
  void SetUp() override {
    TemplateTest::SetUp();
    WriteScene("Intro", R"([{"name": "intro"}])");
    WriteScene("Map", R"([{"name": "map"}])");
    WriteScene("Scene7", R"([{"name": "seven"}])");
    unlock = engine::AudioClip::Create("unlock", 0.2f);
    Vantor::AudioPlayerSounds::instance->vantorUnlock = unlock;

    auto barObject = engine::Object::Create("expBar_spine");
    bar = barObject->AddComponent<engine::SkeletonAnimation>();
    bar->skeletonDataAsset = engine::SkeletonData::FromJson("bar", nlohmann::json::parse(kBar));
    bar->animationName = "fill";
    bar->loop = false;
    levelText = engine::Object::Create("level_number")->AddComponent<engine::TextMesh>();

    list = engine::Object::Create("rewards")->AddComponent<Vantor::RewardsList>();
    list->whiteRaysPrefab = Effect("rays");
    list->unlockItemAnimationPrefab = Effect("unlock");
    list->starsSparkleAnimationPrefab = Effect("sparkle");

    auto coinsHolder = engine::Object::Create("coins_holder");
    coinsReward = engine::Object::Create("coins_rewards", coinsHolder.get())->AddComponent<RewardItem>();
    coinsReward->sceneLink = RewardItem::kWatchAdLink;
    Manager();
    Step();  // the level bar reads its stored level
    // Under these values 10 experience buys one level, however high the player already is, which
    // is the price Screen counts with.
    levels->levelIncrementType = Vantor::LevelUpSystem::TYPE_LEVEL_LINEAR;
    levels->levelUpScore = 10;
    levels->nextLevelScoreLinear = 0;
  }

  static std::shared_ptr<engine::Prefab> Effect(const std::string& name) {
    return std::make_shared<engine::Prefab>(name, "", nlohmann::json{{"name", name}});
  }

  // A listed reward unlocked by `level`, linking to `link`.
  RewardItem& Reward(int level, const std::string& link = "") {
    auto o = engine::Object::Create("reward" + std::to_string(level));
    auto* r = o->AddComponent<RewardItem>();
    r->level = level;
    r->sceneLink = link;
    // The list holds a handle, while the reward belongs to its scene object. It has no parent yet;
    // its holder exists only after Screen.
    list->rewards.push_back(r->HandleAs<RewardItem>());
    return *r;
  }

  // The screen, configured before its creation, for a player at `from` with experience for `to`.
  Template51& Screen(int from, int to, bool video = false) {
    levels->currentLevel = from;
    // Going from level 2 to level 4 takes 10 * (4 - 2) = 20 experience; equal levels give 0 and
    // reach nothing.
    levels->experience = 10 * (to - from);
    // The camera object stays inactive while the template is made, so the clips and values below
    // are in place before it is switched on and the first frame runs.
    camera->object().SetActive(false);
    Template51& t = MakeTemplate<Template51>();
    t.showVideoAd = video;
    t.coinsRewardValue = 40;
    t.fillUpSound->audioClip = fillUp;
    t.levelUpSound->audioClip = levelUp;
    t.rewardSound->audioClip = rewarded;
    t.coinsRewardSound->audioClip = paid;
    camera->object().SetActive(true);
    Step();
    return t;
  }
  // Frames until every reward shown stands in place and has bounced.
  void UntilSpawned(const Template51& t) {
    // The rewarded clip sounds a single time, with the last reward, so its first source means that
    // all of them have come in.
    ASSERT_TRUE(StepUntil([&] { return Sources(rewarded) > 0; }));
    // Thirty frames outlast the 21 steps of the last bounce.
    Step(30);
  }
  std::vector<std::string> Names(const Template51& t) const {
    std::vector<std::string> names;
    for (const auto& r : t.rewards) names.push_back(r->object().name());
    return names;
  }
  // Audio sources given the clip, playing or not.
  int Sources(const std::shared_ptr<engine::AudioClip>& clip) {
    int n = 0;
    for (auto* source : engine->FindComponentsOfType<engine::AudioSource>(true)) n += source->clip == clip;
    return n;
  }
  // Dereferences the parent without a check, so it may be called for a listed reward only once
  // Screen has run. The coins reward has its holder from SetUp.
  static engine::Object& Holder(const RewardItem& r) { return *r.object().parent(); }
  bool LoadedScene(const std::string& name) {
    // Scene changes take several frames; the wait gives up after 240 and returns false.
    return StepUntil([&] { return engine->scenes().activeScene().name() == name; }, 240);
  }

  // The raw pointers belong to objects of the engine and are set again by each SetUp. The clips
  // further down, apart from unlock, are made once per test and shared by its cases.
  engine::SkeletonAnimation* bar = nullptr;
  engine::TextMesh* levelText = nullptr;
  Vantor::RewardsList* list = nullptr;
  RewardItem* coinsReward = nullptr;
  std::shared_ptr<engine::AudioClip> unlock;
  std::shared_ptr<engine::AudioClip> fillUp = engine::AudioClip::Create("fill_up", 0.2f);
  std::shared_ptr<engine::AudioClip> levelUp = engine::AudioClip::Create("level_up", 0.2f);
  std::shared_ptr<engine::AudioClip> rewarded = engine::AudioClip::Create("rewarded", 0.2f);
  std::shared_ptr<engine::AudioClip> paid = engine::AudioClip::Create("paid", 0.2f);
};

TEST_F(Template51Test, TheRewardsOfTheLevelsReachedAreOfferedHighestFirst) {
  // The player goes from level `from` to level `to`; `offered` lists the expected names in display
  // order. The three flags are the template's own wish for a video, ads as a whole, and the remote
  // switch for rewarded ads.
  struct Case {
    const char* name;
    std::vector<int> levels;
    int from, to;
    bool video, adsOn, rewardedAds;
    std::vector<std::string> offered;
  };
  // At most six rewards are offered: with eight levels reached, reward2 and reward1 are left out.
  const std::vector<std::string> topSix = {"reward8", "reward7", "reward6", "reward5", "reward4", "reward3"};
  const std::vector<std::string> topFive(topSix.begin(), topSix.end() - 1);
  // The coins reward takes the sixth place, at the end, so reward3 gives way to it.
  std::vector<std::string> withCoins = topFive;
  withCoins.push_back("coins_rewards");
  // A reward counts when its level is above `from` and not above `to`: from 2 to 4, reward2 is not
  // offered again. With only the remote switch off, five rewards are expected and no coins reward,
  // while with ads off altogether there are six.
  const Case cases[] = {
      {"levels 3 and 4 reached", {2, 3, 4}, 2, 4, false, false, false, {"reward4", "reward3"}},
      {"eight unlocked", {1, 2, 3, 4, 5, 6, 7, 8}, 0, 8, false, false, false, topSix},
      {"with the coins reward", {1, 2, 3, 4, 5, 6, 7, 8}, 0, 8, true, true, true, withCoins},
      {"no video asked for", {1, 2, 3, 4, 5, 6, 7, 8}, 0, 8, false, true, true, topSix},
      {"ads disabled", {1, 2, 3, 4, 5, 6, 7, 8}, 0, 8, true, false, true, topSix},
      {"rewarded ads switched off remotely", {1, 2, 3, 4, 5, 6, 7, 8}, 0, 8, true, true, false, topFive},
      {"no level reached", {1, 2}, 2, 2, true, true, true, {"coins_rewards"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest has already run SetUp before the body and runs TearDown after it, so both have to
    // bear being called twice in a row.
    SetUp();
    if (c.adsOn) AdsOn();
    // Fresh settings for each case, so that a flag set by the case before does not linger.
    Kestrova::AppConfig::settings.emplace();
    Kestrova::AppConfig::settings->rewarded_ads_enabled = c.rewardedAds;
    for (auto it = c.levels.rbegin(); it != c.levels.rend(); ++it) Reward(*it);  // listed out of order
    Template51& t = Screen(c.from, c.to, c.video);
    EXPECT_EQ(Names(t), c.offered);
    EXPECT_EQ(levels->currentLevel, c.to);
    EXPECT_FALSE(Holder(*coinsReward).activeSelf()) << "the coins reward waits for its turn";
    for (const auto& r : list->rewards) {
      EXPECT_FALSE(Holder(*r).activeSelf()) << "hidden until it comes in";
      EXPECT_EQ(Holder(*r).name(), r->object().name()) << "the holder takes the reward's name";
      EXPECT_EQ(Holder(*r).children().size(), 3u) << "the reward, its sparkle and its unlock";
    }
    TearDown();
  }
}

TEST_F(Template51Test, TheRewardsStandInOneOrTwoCentredRows) {
  struct Case {
    int count;
    float scale;
    std::vector<Vector3> places;  // in units of the scaled reward size b, y absolute
  };
  // The distances come to b8 = 3.44 and b56 = 2.408, which puts the second row at -0.15 - 2.408 =
  // -2.558.
  const float b8 = 4.3f * 0.8f, b56 = 4.3f * 0.56f, row2 = -0.15f - b56;
  // Up to three rewards share one row at scale 0.8. From four on the scale is 0.56, three stand in
  // the upper row and the rest are centred below: with five, the lower two stand at x -1.204 and
  // 1.204.
  const Case cases[] = {
      {1, 0.8f, {{0, -1.12f, -1}}},
      {2, 0.8f, {{-0.5f * b8, -1.12f, -1}, {0.5f * b8, -1.12f, -1}}},
      {3, 0.8f, {{-b8, -1.12f, -1}, {0, -1.12f, -1}, {b8, -1.12f, -1}}},
      {4, 0.56f, {{-b56, -0.15f, -1}, {0, -0.15f, -1}, {b56, -0.15f, -1}, {0, row2, -1}}},
      {5,
       0.56f,
       {{-b56, -0.15f, -1}, {0, -0.15f, -1}, {b56, -0.15f, -1}, {-0.5f * b56, row2, -1}, {0.5f * b56, row2, -1}}},
      {6,
       0.56f,
       {{-b56, -0.15f, -1}, {0, -0.15f, -1}, {b56, -0.15f, -1}, {-b56, row2, -1}, {0, row2, -1}, {b56, row2, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    SetUp();
    for (int level = 1; level <= c.count; ++level) Reward(level);
    Template51& t = Screen(0, c.count);
    UntilSpawned(t);
    ASSERT_EQ(t.rewards.size(), static_cast<std::size_t>(c.count));
    for (std::size_t i = 0; i < t.rewards.size(); ++i) {
      SCOPED_TRACE(i);
      const RewardItem& r = *t.rewards[i];
      // The holder carries the place and the bounce; the reward inside it is only shifted by -0.01
      // in z.
      const Vector3 at = Holder(r).transform().position();
      EXPECT_NEAR(at.x, c.places[i].x, 1e-4);
      EXPECT_NEAR(at.y, c.places[i].y, 1e-4);
      EXPECT_NEAR(at.z, c.places[i].z, 1e-4);
      EXPECT_TRUE(Holder(r).activeSelf());
      EXPECT_NEAR(Holder(r).transform().localScale().x, c.scale, 1e-5) << "bounced back to its scale";
      EXPECT_NEAR(r.transform().localPosition().z, -0.01f, 1e-6);
    }
    // The last reward has the rewarded sound instead, so six rewards give five unlock sounds and a
    // single one gives none.
    EXPECT_EQ(Sources(unlock), c.count - 1) << "an unlock sound for each reward but the last";
    EXPECT_EQ(Sources(rewarded), 1);
    TearDown();
  }
}

TEST_F(Template51Test, EachRewardBouncesBackToItsScaleAfterTwentyOneSteps) {
  Reward(1);
  Reward(2);
  Template51& t = Screen(0, 2);
  const engine::Object& first = Holder(*t.rewards[0]);
  ASSERT_TRUE(StepUntil([&] { return first.activeSelf(); }));
  // The first step ran as the reward came in; twenty more, a frame each.
  std::vector<float> scales = {first.transform().localScale().x};
  // With the scale taken above this makes 25 entries: index 0 is step 1 and index 20 is step 21,
  // from which the scale must stay at rest.
  for (int i = 0; i < 24; ++i) {
    Step();
    scales.push_back(first.transform().localScale().x);
  }
  EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 0.8f + 0.05f) << "it grows";
  EXPECT_LT(*std::min_element(scales.begin(), scales.end()), 0.8f - 0.05f) << "and shrinks below";
  EXPECT_NE(scales[19], scales[20]) << "still bouncing at the twentieth step";
  for (std::size_t i = 20; i < scales.size(); ++i) EXPECT_NEAR(scales[i], 0.8f, 1e-5) << i;
}

TEST_F(Template51Test, TheLevelShowsOnceTheStarHasAppearedAndTheRewardsComeInOnce) {
  Reward(1);
  Reward(2);
  Template51& t = Screen(1, 3);
  EXPECT_EQ(Sources(fillUp), 1) << "at the first frame";
  EXPECT_FALSE(levelText->enabled());
  // At 60 frames a second the star's 0.25 s are about 15 frames, so five more frames are still too
  // early.
  Step(5);
  EXPECT_FALSE(levelText->enabled()) << "the star has not appeared yet";
  ASSERT_TRUE(StepUntil([&] { return levelText->enabled(); }, 30));
  EXPECT_EQ(levelText->text, "3");
  EXPECT_EQ(Sources(levelUp), 1);
  EXPECT_FALSE(t.rewardsSpawned()) << "the bar's entry has not ended";
  UntilSpawned(t);
  EXPECT_EQ(Sources(levelUp), 1);

  // Another entry of the bar ends: nothing comes in again.
  const engine::Object& holder = Holder(*t.rewards[0]);
  // Taken at rest, so that a second arrival would show as a moved or rescaled holder.
  const Vector3 at = holder.transform().position(), scale = holder.transform().localScale();
  bar->SetAnimation(0, "fill", false);
  bar->AddAnimation(0, "idle", true);
  // Two seconds, well past the 0.5 s of the replayed "fill", so its end has surely been reported.
  Step(120);
  EXPECT_EQ(bar->state()->GetCurrent(0)->animation->name, "idle") << "the second entry has ended";
  EXPECT_EQ(holder.transform().position(), at);
  EXPECT_EQ(holder.transform().localScale(), scale);
  EXPECT_EQ(Sources(rewarded), 1);
  // From level 1 to 3 only reward2 is newly reached, and a lone reward is also the last one.
  EXPECT_EQ(Sources(unlock), 0) << "only one reward";
}

TEST_F(Template51Test, NextAndHomeGoBackWhereTheBarOpenedTheScreenFrom) {
  struct Case {
    const char* openedFrom;
    bool home;
    const char* lands;
  };
  // Both buttons lead to the same scene: the stored one if there is one, otherwise "Map".
  const Case cases[] = {{"Scene7", false, "Scene7"}, {"Scene7", true, "Scene7"}, {"", false, "Map"}, {"", true, "Map"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.openedFrom << (c.home ? " home" : " next"));
    SetUp();
    Vantor::PlayObj& next = Obj("btn_next_custom", Vector3(3, -4, 0));
    Vantor::PlayObj& home = Obj("btn_home", Vector3(-4, 3, 0));
    levels->openedFromSceneID = c.openedFrom;
    Screen(0, 0);
    Tap(c.home ? home : next);
    EXPECT_TRUE(LoadedScene(c.lands));
    // The stored scene is used up by leaving, so a later visit does not return there by mistake.
    EXPECT_EQ(levels->openedFromSceneID, "");
    TearDown();
  }
}

TEST_F(Template51Test, TheCoinsRewardPaysAfterAVideoWithTheBarsShown) {
  AdsOn(3);
  Kestrova::AppConfig::settings.emplace();
  Kestrova::AppConfig::settings->rewarded_ads_enabled = true;
  Reward(1);
  Template51& t = Screen(0, 1, true);
  ASSERT_EQ(Names(t), (std::vector<std::string>{"reward1", "coins_rewards"}));
  UntilSpawned(t);
  ASSERT_TRUE(Holder(*coinsReward).activeSelf());
  EXPECT_FALSE(t.coinsBarActive);
  const Vector3 at = coinsReward->transform().position();
  // The press and the release lie one frame apart, both on the coins reward.
  Finger(at, true);
  Step();
  Finger(at, false);
  // The holder is hidden when the reward has been paid, so the coins are read only after that.
  ASSERT_TRUE(StepUntil([&] { return !Holder(*coinsReward).activeSelf(); }));
  EXPECT_EQ(coins->Coins(), 40) << "the template's coins value";
  EXPECT_TRUE(t.coinsBarActive);
  EXPECT_EQ(Sources(paid), 1);
}

}  // namespace
