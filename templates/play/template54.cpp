/*
 * Runs the count-up and the doubling as a state machine that OnFrame advances by at most one state
 * per frame. OnFirstFrame fills the handles, clips and per-frame increments that the later steps
 * read. The full path is STAT_ENABLED, STAT_COUNTING_COINS, STAT_WAITING_INPUT,
 * STAT_SHOWING_VIDEO_AD, STAT_DOUBLING_COINS, STAT_END_ANIMATION and STAT_FINISHED.
 * OnDoubleCoinsClick makes the step into the video, and the state of AdServices tells when to
 * leave it. currentCoinAmount runs on through both counts and is not reset between them.
 */
#include "templates/play/template54.h"

#include <cmath>
#include <string>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation_state.h"
#include "engine/audio/audio_source.h"
#include "engine/component_registry.h"
#include "engine/culture_info.h"
#include "engine/engine.h"
#include "engine/number_formatter.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"
#include "framework/warning_popup.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template54);

using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdServices;

namespace {

// Asks Exists before Load, so a missing clip becomes null and its PlaySound call does nothing.
std::shared_ptr<engine::AudioClip> ClipResource(const std::string& name) {
  auto& resources = engine::Engine::Current().resources();
  return resources.Exists<engine::AudioClip>(name) ? resources.Load<engine::AudioClip>(name) : nullptr;
}

template <class T>
engine::Handle<T> ComponentOf(const char* name) {
  // Gives an empty handle when the object or the component is missing, so users of these handles
  // must test get().
  engine::Object* o = engine::Object::Find(name);
  T* c = o ? o->GetComponent<T>() : nullptr;
  return c ? c->template HandleAs<T>() : engine::Handle<T>();
}

bool AdsRun() { return AdServices::state() != AdServices::STATE_DISABLED; }

void SetShown(const engine::Handle<PlayObj>& button, bool shown) {
  if (PlayObj* b = button.get()) b->object().SetActive(shown);
}

}  // namespace

// With the ads disabled the objects are hidden and the state becomes STAT_SKIP, which has no case
// in OnFrame's switch.
void Template54::CheckSkip() {
  Template::CheckSkip();
  if (AdsRun()) return;
  if (GameManager* manager = GameManager::instance.get()) manager->ForceOverlayAlpha(1);
  SetObjectsActive(false);
  state = STAT_SKIP;
}

void Template54::OnFirstFrame() {
  Template::OnFirstFrame();
  btnNext = ComponentOf<PlayObj>("btn_next");
  btnDoubleCoins = ComponentOf<PlayObj>("btn_double_coins");
  SetShown(btnDoubleCoins, false);

  earnedCoinsAmountText = ComponentOf<engine::TextMesh>("earned_coins_amount");
  if (engine::Object* text = engine::Object::Find("earned_coins_amount"))
    if (auto* renderer = text->GetComponent<engine::Renderer>()) {
      renderer->sortingLayerName = "UI";
      renderer->sortingOrder = 3;
    }

  spineCollectCoinsPicture = ComponentOf<engine::SkeletonAnimation>("collectCoinsPicture");
  // No cross-fade when idle follows idle.
  if (engine::SkeletonAnimation* picture = spineCollectCoinsPicture.get())
    if (engine::SkeletonAnimationState* tracks = picture->state()) tracks->SetMix("idle", "idle", 0);
  spineStarAward = ComponentOf<engine::SkeletonAnimation>("starAward");
  if (PlayObj* doubler = btnDoubleCoins.get())
    if (auto* spine = doubler->object().GetComponent<engine::SkeletonAnimation>())
      spineBtn2xCoins = spine->HandleAs<engine::SkeletonAnimation>();
  if (engine::Object* bg = engine::Object::Find("earnings_bg")) earningsBg = bg->handle();

  // Copied once, so both counts work from the same total. A total of 240 gives 2 per frame while
  // counting and about 2.017 per frame while doubling.
  totalCoinsEarned = CoinSystem::totalEarnedCoinsInBranch;
  currentCoinAmount = 0;
  doubledCoinsIncrement = totalCoinsEarned / 119;
  coinIncrement = totalCoinsEarned / 120;

  rewardAppearSound = ClipResource("Vantor_Earnings_Reward_Appear");
  earningsCoinsMonoSound = ClipResource("Vantor_Earnings_Coins_Mono");
  earningsCountingScoreSound = ClipResource("Vantor_Earnings_Counting_Score");
  earningsSparkleSound = ClipResource("Vantor_Earnings_Sparkle");
  PlaySound(rewardAppearSound);
  PlaySound(earningsCoinsMonoSound);

  if (PlayObj* home = btnHome.get()) home->onClick = [] { GameManager::LoadNextScene(); };
  if (PlayObj* next = btnNext.get()) next->onClick = [] { GameManager::LoadNextScene(); };
  if (PlayObj* doubler = btnDoubleCoins.get()) doubler->onClick = [this] { OnDoubleCoinsClick(); };
}

void Template54::OnFrame() {
  Template::OnFrame();
  // An animation is started or queued once per entry into a state, not in every frame spent in it.
  const bool entered = state != enteredState_;
  // Stored before the switch, so a state set inside it still differs in the next frame and counts
  // as an entry then.
  enteredState_ = state;
  switch (state) {
    case STAT_ENABLED:
      ShowAmount(currentCoinAmount);
      if (entered) {
        if (engine::SkeletonAnimation* picture = spineCollectCoinsPicture.get()) {
          picture->SetAnimation(0, "start", false);
          picture->AddAnimation(0, "idle", true);
        }
        if (engine::SkeletonAnimation* star = spineStarAward.get()) star->SetAnimation(0, "start", false);
      }
      if (BackgroundEnded(nullptr)) {
        state = STAT_COUNTING_COINS;
        PlaySound(earningsCountingScoreSound);
      }
      break;
    case STAT_COUNTING_COINS: {
      currentCoinAmount += coinIncrement;
      const float a = std::ceil(currentCoinAmount);
      // Ends within one step of the total, so the rounded-up sum need not hit it exactly;
      // ShowAmount then gets the total itself. With 240 and a step of 2, 238 is not above 238, and
      // 240 in the 120th frame ends the count.
      if (a > totalCoinsEarned - coinIncrement) {
        ShowAmount(totalCoinsEarned);
        if (AdsRun()) SetShown(btnDoubleCoins, true);
        if (engine::SkeletonAnimation* button = spineBtn2xCoins.get()) button->SetAnimation(0, "start", false);
        state = STAT_WAITING_INPUT;
      } else {
        ShowAmount(a);
      }
      break;
    }
    case STAT_WAITING_INPUT:
      // Queues the idle behind the start animation set at the end of the count.
      if (entered)
        if (engine::SkeletonAnimation* button = spineBtn2xCoins.get()) button->AddAnimation(0, "idle", true);
      break;
    case STAT_SHOWING_VIDEO_AD:
      if (AdServices::state() == AdServices::STATE_SHOWING_AD) break;
      if (AdServices::ad_completed) {
        // Used up here, so one completed video cannot count for a later one.
        AdServices::ad_completed = false;
        SetShown(btnDoubleCoins, false);
        if (engine::SkeletonAnimation* star = spineStarAward.get()) {
          star->SetAnimation(0, "idle", false);
          star->AddAnimation(0, "end", false);
        }
        if (engine::SkeletonAnimation* button = spineBtn2xCoins.get()) button->AddAnimation(0, "end", false);
        PlaySound(rewardAppearSound);
        PlaySound(earningsCoinsMonoSound);
        state = STAT_DOUBLING_COINS;
      } else {
        state = STAT_WAITING_INPUT;
      }
      break;
    case STAT_DOUBLING_COINS: {
      currentCoinAmount += doubledCoinsIncrement;
      const float b = std::ceil(currentCoinAmount);
      // Goes on from the end of the first count. With 240 the limit is 478: after 118 steps the
      // sum is about 477.98, rounded up to 478 and not above it, so step 119 ends the count.
      if (b > 2 * totalCoinsEarned - coinIncrement) {
        if (engine::Object* bg = earningsBg.get())
          if (auto* animator = bg->GetComponent<engine::Animator>()) animator->Play("earnings_bg_end");
        ShowAmount(2 * totalCoinsEarned);
        // Pays just the added half, without any fraction.
        if (CoinSystem* coins = CoinSystem::instance.get())
          coins->AddCoins(static_cast<int>(totalCoinsEarned), transform().position());
        PlaySound(earningsSparkleSound);
        state = STAT_END_ANIMATION;
      } else {
        ShowAmount(b);
      }
      break;
    }
    case STAT_END_ANIMATION:
      if (BackgroundEnded("earnings_bg_end")) {
        GameManager::LoadNextScene();
        // Leaves this case at once, so the following frames do not ask for the next scene again.
        state = STAT_FINISHED;
      }
      break;
    default:
      break;
  }
}

void Template54::OnDoubleCoinsClick() {
  if (state != STAT_WAITING_INPUT) return;
  // On this refusal the state stays, so the player can click again at once.
  if (!AdServices::CanShowAd(AdLocation::KEYWORD_DOUBLE_COINS, true)) {
    if (WarningPopup* warning = WarningPopup::InScene()) warning->ShowWarning(true);
    return;
  }
  if (AdServices::ShowAd(AdLocation::KEYWORD_DOUBLE_COINS)) {
    state = STAT_SHOWING_VIDEO_AD;
  } else {
    if (WarningPopup* warning = WarningPopup::InScene()) warning->ShowWarning(true);
    // The opening animations start again from here. currentCoinAmount already stands near the
    // total, so the new count ends in its first step and the offer returns.
    state = STAT_ENABLED;
  }
}

void Template54::ShowAd() { AdServices::ShowAd(AdLocation::KEYWORD_REWARD_COINS); }

// Each call adds its own source, so sounds started together, such as the two in OnFirstFrame, do
// not replace each other.
void Template54::PlaySound(const std::shared_ptr<engine::AudioClip>& audio) {
  if (!audio) return;
  auto* source = object().AddComponent<engine::AudioSource>();
  source->clip = audio;
  source->loop = false;
  source->Play();
}

void Template54::ShowAmount(float amount) {
  engine::TextMesh* text = earnedCoinsAmountText.get();
  if (!text) return;
  const auto& invariant = engine::CultureInfo::InvariantCulture();
  // Whole amounts print without decimals, 240 as "240"; the invariant culture keeps the format of
  // the others independent of the device's language.
  text->text = amount == std::trunc(amount) ? std::to_string(static_cast<long long>(amount))
                                            : engine::NumberFormatter::RoundTrip(amount, invariant);
}

// The name matters after Play: a previous state already at its end must not pass for the end
// animation. Without an animator the answer is false and the caller stays in its state.
bool Template54::BackgroundEnded(const char* stateName) const {
  const engine::Object* bg = earningsBg.get();
  const auto* animator = bg ? bg->GetComponent<engine::Animator>() : nullptr;
  if (!animator) return false;
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  return (!stateName || info.IsName(stateName)) && info.normalizedTime >= 1;
}

}  // namespace Vantor
