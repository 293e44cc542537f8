/*
 * Prepares the rewards hidden, works out which ones the new levels unlock, then reveals them in
 * time with the level bar's animation. OnCreate wraps the rewards in inactive holders and ties the
 * bar's End event to GiveReward; OnFirstFrame computes the level, filters the list and may add the
 * coins reward. When a track entry ends, GiveReward starts SpawnReward, which places the holders
 * one by one and gives each a BounceIn. Separately, OnFrame waits for the star to appear before it
 * shows the level number. The list is shared by these steps, so filtering has to come before the
 * rewards are brought in.
 */
#include "templates/play/template51.h"

#include <algorithm>
#include <string>

#include "ads/ad_services.h"
#include "core/app_config.h"
#include "engine/audio/audio_source.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/transform.h"
#include "framework/audio_player.h"
#include "framework/audio_player_sounds.h"
#include "framework/game_manager.h"
#include "framework/level_up_system.h"
#include "templates/play/rewards_list.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template51);

using Kestrova::Ads::AdServices;

namespace {

constexpr const char* kCoinsRewardName = "coins_rewards";

bool AdsRun() { return AdServices::state() != AdServices::STATE_DISABLED; }

// The object to move, scale and activate: the reward's parent, or the reward itself when it has
// none.
engine::Object* HolderOf(RewardItem& reward) {
  return reward.object().parent() ? reward.object().parent() : &reward.object();
}

engine::Object* Copy(const std::shared_ptr<engine::Prefab>& prefab) {
  return prefab ? engine::Instantiate(*prefab).get() : nullptr;
}

// Eases progress from 0 to 1 with flat ends, for example 0.5 to 0.5 and 0.6 to 0.648.
float Smoothstep(float t) { return t * t * (3 - 2 * t); }

}  // namespace

engine::SkeletonSlot* Template51::starSlot() const {
  engine::SkeletonAnimation* bar = expBar.get();
  engine::Skeleton* skeleton = bar ? bar->skeleton() : nullptr;
  return skeleton ? skeleton->FindSlot(kStarSlotName) : nullptr;
}

void Template51::OnCreate() {
  // The base's creation step is left out: this template becomes the active one at its first frame.
  rewards.clear();
  if (auto* list = engine::Engine::Current().FindComponentOfType<RewardsList>()) {
    for (const auto& handle : list->rewards)
      if (handle) rewards.push_back(handle);
    // Highest level first, with ties in list order, so that cutting the list later drops the
    // lowest levels. The comparison dereferences its handles, which is why empty ones were left
    // out above.
    std::stable_sort(rewards.begin(), rewards.end(), [](const auto& a, const auto& b) { return a->level > b->level; });
    for (const auto& handle : rewards) {
      RewardItem& reward = *handle;
      // The white rays hold the reward and its other effects; without their template an empty holder does.
      engine::Object* holder = Copy(list->whiteRaysPrefab);
      if (!holder) holder = engine::Object::Create(reward.object().name()).get();
      engine::Object* unlock = Copy(list->unlockItemAnimationPrefab);
      engine::Object* sparkle = Copy(list->starsSparkleAnimationPrefab);
      // Once parented, the reward and its effects appear and disappear with the holder, which
      // stays inactive until SpawnReward places it.
      reward.transform().SetParent(&holder->transform());
      holder->SetActive(false);
      holder->SetName(reward.object().name());
      reward.CalculateSize();
      if (!rewardsLinkToScene) reward.sceneLink.clear();
      if (sparkle) sparkle->transform().SetParent(&holder->transform());
      if (unlock) unlock->transform().SetParent(&holder->transform());
    }
  }

  engine::Object* barObject = engine::Object::Find("expBar_spine");
  auto* bar = barObject ? barObject->GetComponent<engine::SkeletonAnimation>() : nullptr;
  if (!bar) return;
  if (engine::Object* text = engine::Object::Find("level_number"))
    if (auto* mesh = text->GetComponent<engine::TextMesh>()) {
      levelNumberText = mesh->HandleAs<engine::TextMesh>();
      // Being disabled also serves as the mark that the number has not been shown yet; OnFrame
      // tests it.
      mesh->SetEnabled(false);
    }
  bar->Initialize();
  expBar = bar->HandleAs<engine::SkeletonAnimation>();
  bar->AddAnimation(0, "idle", true, 0);
  // The handler can run for more than one entry, and the flag in GiveReward ignores the repeats.
  // It captures a handle because the template may be gone when the event comes.
  if (engine::SkeletonAnimationState* tracks = bar->state())
    tracks->End.Add([self = HandleAs<Template51>()](engine::SkeletonTrackEntry&) {
      if (Template51* t = self.get()) t->GiveReward();
    });
}

void Template51::OnFirstFrame() {
  Template::OnFirstFrame();
  EnableCoinsBar(false);
  EnableLevelUpBar(false);
  if (LevelUpSystem* levels = LevelUpSystem::instance.get()) {
    // Read before CalculateLevel changes currentLevel. Going from level 3 to 5 keeps the rewards
    // of levels 4 and 5; with no level gained, none are kept.
    const int startLevel = levels->currentLevel;
    levels->CalculateLevel();
    FilterRewards(startLevel, levels->currentLevel);
  }
  // Comes after the filter, which could otherwise drop the coins reward for its level.
  AddVideoAdReward();
  if (engine::Object* next = engine::Object::Find("btn_next_custom"))
    if (auto* button = next->GetComponent<PlayObj>()) {
      // The button's earlier handler is moved into the new one and runs first, so its effects are
      // kept ahead of the scene change.
      button->onClick = [before = std::move(button->onClick), self = HandleAs<Template51>()] {
        if (before) before();
        if (Template51* t = self.get()) t->OnButtonNext();
      };
      next->AddComponent<engine::CircleCollider2D>();
    }
  PlaySound(fillUpSound);
}

void Template51::FilterRewards(int startLevel, int newLevel) {
  std::erase_if(rewards, [&](const engine::Handle<RewardItem>& reward) {
    return !reward || reward->level <= startLevel || reward->level > newLevel;
  });
  // With eight rewards at levels 9 down to 2, those of levels 9 to 4 remain.
  if (rewards.size() > 6) rewards.resize(6);
}

void Template51::AddVideoAdReward() {
  // Five rewards leave the sixth place of the two rows for the coins reward.
  if (showVideoAd && AdsRun() && rewards.size() > 5) rewards.resize(5);
  engine::Object* coinsObject = engine::Object::Find(kCoinsRewardName);
  if (!coinsObject) return;
  const bool offered =
      showVideoAd && AdsRun() && Kestrova::AppConfig::settings && Kestrova::AppConfig::settings->rewarded_ads_enabled;
  auto* coinsReward = coinsObject->GetComponent<RewardItem>();
  if (offered && coinsReward) {
    coinsReward->coinsRewardValue = coinsRewardValue;
    rewards.push_back(coinsReward->HandleAs<RewardItem>());
  }
  // Shown only when it comes in with the others.
  if (engine::Object* holder = coinsObject->parent()) holder->SetActive(false);
}

void Template51::GiveReward() {
  if (rewardsSpawned_) return;
  rewardsSpawned_ = true;
  StartRoutine(SpawnReward());
}

// Up to three rewards share one row at scale 0.8, 4.3 * 0.8 = 3.44 units apart. More use scale
// 0.56 and a spacing of 2.408, with the second row at y = -0.15 - 2.408 = -2.558. With no rewards
// the loop does not run and no sound plays.
engine::Routine Template51::SpawnReward() {
  const int total = static_cast<int>(rewards.size());
  float scale = 0.8f;
  int rowStart = 0;
  int inRow = total;
  engine::Vector3 place(0, -0.15f, -1);
  if (total <= 3)
    place.y = -1.12f;
  else
    scale = 0.56f;
  int count = 0;
  // A copy: the rewards list may change while the routine waits.
  const std::vector<engine::Handle<RewardItem>> order = rewards;
  for (int i = 0; i < total; ++i) {
    RewardItem* reward = order[static_cast<std::size_t>(i)].get();
    // The fourth reward opens the second row, and inRow becomes what is left. Of five rewards two
    // remain, centred at x = -1.204 and 1.204; a single one sits at 0.
    if (count == 3) {
      rowStart = i;
      inRow = total - i;
      place.y = -0.15f - rewardSize * scale;
    }
    const float b = rewardSize * scale;
    const float column = static_cast<float>(i - rowStart);
    if (inRow > 2)
      place.x = b * column - b;
    else if (inRow == 2)
      place.x = b * column - 0.5f * b;
    else
      place.x = 0;
    // Counted even when the reward no longer exists, so the others keep their places and a gap is
    // left.
    ++count;
    if (reward) {
      engine::Object* holder = HolderOf(*reward);
      holder->transform().SetPosition(place);
      if (holder != &reward->object()) reward->transform().SetLocalPosition(engine::Vector3(0, 0, -0.01f));
      // The final scale must be set before BounceIn starts, since the bounce adds to the current
      // scale and returns to it.
      holder->transform().SetLocalScale(holder->transform().localScale() * scale);
      holder->SetActive(true);
      StartRoutine(BounceIn(holder->handle(), 0.05f));
    }
    // Before the last or sixth reward each one plays the unlock sound and waits 0.8 s; the closing
    // one plays rewardSound and ends the routine, which caps the display at six.
    if (count != 6 && count != total) {
      if (reward && AudioPlayerSounds::instance) {
        auto* source = reward->object().AddComponent<engine::AudioSource>();
        AudioPlayer::PlayAudioClip(AudioPlayerSounds::instance->vantorUnlock, source, 1, false, false);
      }
      co_await engine::WaitSeconds{0.8f};
    } else {
      PlaySound(rewardSound);
      co_return;
    }
  }
}

engine::Routine Template51::BounceIn(engine::Handle<engine::Object> transf, float amount) {
  for (int phase = 0; phase < 3; ++phase) {
    // From 0.05 the amount becomes -0.1 and then 0.05 again. The eased steps of a phase add up to
    // 1.848, so the scale rises by 0.0924, falls by 0.1848 and rises by 0.0924, back to its start.
    if (phase == 1) amount *= -2;
    if (phase == 2) amount *= -0.5f;
    // Progress 0, 0.1, … 0.6: seven steps a phase.
    for (int step = 0; step < 7; ++step) {
      engine::Object* o = transf.get();
      // Checked again after every wait, because the holder may be destroyed in between.
      if (!o) co_return;
      const float t = Smoothstep(static_cast<float>(step) * 0.1f);
      const engine::Vector3 s = o->transform().localScale();
      const engine::Vector3 d(amount, amount, amount);
      o->transform().SetLocalScale(s + d * t);
      co_await engine::WaitSeconds{0.01f};
    }
  }
}

void Template51::PlaySound(const std::shared_ptr<ApixSound>& audio) {
  // A separate source for each sound lets the fill-up sound go on while the level-up sound starts.
  auto* source = object().AddComponent<engine::AudioSource>();
  if (audio && audio->audioClip)
    AudioPlayer::PlayAudioClip(audio->audioClip, source, audio->audioVoulme, audio->soundEndCheck, false);
}

void Template51::OnFrame() {
  if (!activeInstance) activeInstance = HandleAs<Template>();
  Template::OnFrame();
  engine::TextMesh* text = levelNumberText.get();
  engine::SkeletonSlot* star = starSlot();
  // Waits until the bar's animation has put an attachment in the star slot. Enabling the text
  // below makes this return early from then on, so the number and its sound come once.
  if (!text || text->enabled() || !star || !star->attachment) return;
  if (LevelUpSystem* levels = LevelUpSystem::instance.get()) text->text = std::to_string(levels->currentLevel);
  text->SetEnabled(true);
  PlaySound(levelUpSound);
}

void Template51::OnButtonNext() { Leave(); }

void Template51::OnHomeButtonClick() { Leave(); }

void Template51::Leave() {
  LevelUpSystem* levels = LevelUpSystem::instance.get();
  if (!levels || levels->openedFromSceneID.empty()) {
    GameManager::LoadLastMapScene();
    return;
  }
  // Copied before clearing, since the load still needs the name. Clearing it keeps a later visit
  // from returning to an outdated scene.
  const std::string from = levels->openedFromSceneID;
  levels->openedFromSceneID.clear();
  GameManager::LoadScene(from);
}

}  // namespace Vantor
