#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/handle.h"
#include "framework/play_obj.h"
#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

// The daily reward: seven cards "rw1" .. "rw7", one per day of a streak of consecutive days. The card
// of the streak day pulsates and pays its coins once a day ("btn_collect" pays it too); cards of
// earlier days show their "collected" marker. A visit on a day already collected skips the scene; a
// missed day starts the streak again at card 1, and it stays at card 7 from the seventh day on. The
// streak is stored ("DaysInARow", "NextDay") only when a reward is collected. The get-coins popup is
// not opened in it.
class Template32 : public Template, public TemplateKind {
  ENGINE_CLASS(Template32, Template)

 public:
  static constexpr int kCards = 7;
  static constexpr const char* kDaysInARowKey = "DaysInARow";
  static constexpr const char* kNextDayKey = "NextDay";

  std::shared_ptr<engine::AudioClip> collectSound;  // replaced at the first frame by "Vantor_Cheering"

  // Run time.
  engine::Handle<PlayObj> btnCollect;
  engine::Handle<PlayObj> rewardCard;  // the card of the streak day
  engine::Handle<engine::AudioSource> audioSource;
  int daysInRow = 0;  // the streak day, 1 .. 7
  int nextDay = 0;    // the day from which the next reward may be collected
  bool dailyBonusCollected = false;

  static void Describe(engine::ComponentBuilder<Template32>& d) {
    d.Field("collectSound", &Template32::collectSound).Method("OnCollectReward", &Template32::OnCollectReward);
  }

  // Whole UTC days since 1970-01-01 by the engine's clock.
  static int Today();

  void CheckSkip() override;
  // Shows the markers of the days before the streak day and wires the streak day's card.
  void CheckIfRewardsIsCollected();
  // A pulsating idle animation on a play object that has no scripted animations yet.
  void AddIdleAnimation(PlayObj& playObj);
  // Pays the streak day's card, plays the collect sound and stores the streak.
  void CollectMoney();
  // Only while the scene plays and before the reward is collected.
  void OnCollectReward();

  bool KeepsGetCoinsPopupClosed() const override { return true; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
