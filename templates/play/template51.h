#pragma once

#include <memory>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/text/text_mesh.h"
#include "framework/play_obj.h"
#include "framework/template.h"
#include "templates/play/reward_item.h"

namespace Vantor {

// The level-up reward screen. It turns the collected experience into levels, shows the new level on
// the star of the animated level bar "expBar_spine" and, once the bar's entry animation has ended,
// brings in the rewards the new levels unlock one after another (at most six, in up to two rows of
// three). With rewarded ads available one place is the coins reward "coins_rewards". Next and home go
// back to the scene the level bar opened it from, else to the last map.
class Template51 : public Template {
  ENGINE_CLASS(Template51, Template)

 public:
  using ApixSound = PlayObj::ApixSound;

  bool rewardsLinkToScene = false;
  bool showVideoAd = false;
  int coinsRewardValue = 0;
  std::shared_ptr<ApixSound> coinsRewardSound = std::make_shared<ApixSound>();
  std::shared_ptr<ApixSound> fillUpSound = std::make_shared<ApixSound>();
  std::shared_ptr<ApixSound> levelUpSound = std::make_shared<ApixSound>();
  std::shared_ptr<ApixSound> rewardSound = std::make_shared<ApixSound>();
  std::shared_ptr<ApixSound> adCompletedSound = std::make_shared<ApixSound>();  // kept for the scene data

  // Run time.
  engine::Handle<engine::TextMesh> levelNumberText;
  engine::Handle<engine::SkeletonAnimation> expBar;
  std::vector<engine::Handle<RewardItem>> rewards;
  float rewardSize = 4.3f;  // fixed: between reward places before scaling, world units

  static constexpr const char* kStarSlotName = "numberStar_mainYellowStar";

  static void Describe(engine::ComponentBuilder<Template51>& d) {
    d.Field("rewardsLinkToScene", &Template51::rewardsLinkToScene)
        .Field("showVideoAd", &Template51::showVideoAd)
        .Field("coinsRewardValue", &Template51::coinsRewardValue)
        .Field("coinsRewardSound", &Template51::coinsRewardSound)
        .Field("fillUpSound", &Template51::fillUpSound)
        .Field("levelUpSound", &Template51::levelUpSound)
        .Field("rewardSound", &Template51::rewardSound)
        .Field("adCompletedSound", &Template51::adCompletedSound)
        .Method("OnButtonNext", &Template51::OnButtonNext);
  }

  // The star slot of the level bar's skeleton; none without the bar or the slot. Looked up each time,
  // since the bar may build its skeleton anew.
  engine::SkeletonSlot* starSlot() const;

  // Keeps the rewards of levels startLevel + 1 … newLevel, in order, at most six.
  void FilterRewards(int startLevel, int newLevel);
  // Makes room for the coins reward and appends it when rewarded videos can be offered.
  void AddVideoAdReward();
  // Plays the record on a new audio source of the template's object; nothing without a clip.
  void PlaySound(const std::shared_ptr<ApixSound>& audio);
  void OnButtonNext();
  void OnHomeButtonClick() override;
  // Brings the rewards in; only the first call in a scene does anything.
  void GiveReward();
  // Whether the rewards have been (or are being) brought in.
  bool rewardsSpawned() const { return rewardsSpawned_; }

  // The holder's local scale grows by `amount`, shrinks below its start and grows back, in three
  // phases of seven steps 0.01 s apart, ending where it began.
  engine::Routine BounceIn(engine::Handle<engine::Object> transf, float amount);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Routine SpawnReward();
  void Leave();

  bool rewardsSpawned_ = false;
};

}  // namespace Vantor
