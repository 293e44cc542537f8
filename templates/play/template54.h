#pragma once

#include <memory>

#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/text/text_mesh.h"
#include "framework/play_obj.h"
#include "framework/template.h"

namespace Vantor {

// The earnings screen at the end of a branch: it counts up, frame by frame, the coins earned since
// the last map, then offers to double them for a rewarded video. A completed video counts on to twice
// the amount, pays the second half, plays the end animation and loads the next scene by itself; the
// next and home buttons load the next scene too. With the ads disabled the screen is skipped.
class Template54 : public Template {
  ENGINE_CLASS(Template54, Template)

 public:
  static constexpr int STAT_COUNTING_COINS = 100;
  static constexpr int STAT_WAITING_INPUT = 101;
  static constexpr int STAT_DOUBLING_COINS = 102;
  static constexpr int STAT_FINISHED = 103;
  static constexpr int STAT_END_ANIMATION = 104;

  // Run time.
  engine::Handle<PlayObj> btnNext;
  engine::Handle<PlayObj> btnDoubleCoins;
  engine::Handle<engine::TextMesh> earnedCoinsAmountText;
  engine::Handle<engine::SkeletonAnimation> spineCollectCoinsPicture;
  engine::Handle<engine::SkeletonAnimation> spineStarAward;
  engine::Handle<engine::SkeletonAnimation> spineBtn2xCoins;
  engine::Handle<engine::Object> earningsBg;
  std::shared_ptr<engine::AudioClip> rewardAppearSound;
  std::shared_ptr<engine::AudioClip> earningsCoinsMonoSound;
  std::shared_ptr<engine::AudioClip> earningsCountingScoreSound;
  std::shared_ptr<engine::AudioClip> earningsSparkleSound;
  float totalCoinsEarned = 0;
  float currentCoinAmount = 0;
  float doubledCoinsIncrement = 0;  // per frame while doubling
  float coinIncrement = 0;          // per frame while counting

  static void Describe(engine::ComponentBuilder<Template54>& d) {
    d.Method("OnDoubleCoinsClick", &Template54::OnDoubleCoinsClick);
  }

  // Plays the clip once on a new audio source of the template's object; nothing without a clip.
  void PlaySound(const std::shared_ptr<engine::AudioClip>& audio);
  // Only while waiting for the player: a video to double the coins, else the warning popup.
  void OnDoubleCoinsClick();
  // Asks the orchestrator for the reward-coins video (the double-coins button asks for its own).
  void ShowAd();

 protected:
  void CheckSkip() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ShowAmount(float amount);
  // Whether the background's animator is in `stateName` (any state when empty) and has reached its end.
  bool BackgroundEnded(const char* stateName) const;

  int enteredState_ = -1;  // the state whose entry steps have run
};

}  // namespace Vantor
