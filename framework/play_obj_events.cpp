// PlayObj: raising events, skeleton animations, status rules of the CORRECT event and the end queries.
#include <algorithm>

#include "animation/custom_animation.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/engine.h"
#include "engine/random_source.h"
#include "framework/play_obj.h"
#include "framework/scene_road_links.h"
#include "framework/status_bar_controller.h"

namespace Vantor {

namespace {
constexpr const char* kHomeButton = "btn_home";
}

void PlayObj::TryEnableInputFeedback(Event key) {
  if (!isButton) return;
  if (key == Event::TOUCH_START) isTouching = true;
  if (key == Event::TOUCH_END) isTouching = false;
}

void PlayObj::TriggerEvent(Event key) {
  TryEnableInputFeedback(key);
  const bool homeButton = object().name() == kHomeButton;
  // hasAnimator also looks the controller up while none has been found, so it must run before
  // scriptedAnimator, which only hands back what was found.
  if (hasAnimator()) {
    // The home button keeps still when it appears: nothing at all is raised.
    if (homeButton && (key == Event::START || key == Event::IDLE)) return;
    scriptedAnimator()->PlayAnimationSlot(key);
  }
  if (auto* custom = customAnimation.get()) custom->TriggerAnimation(key);
  PlayParticle(key);
  if (key == Event::CORRECT) IncreaseStatusBarOnCorrectAction();

  // The skeleton part needs at least one action word listed. Events without a case below, such as
  // TOUCH_START, leave the skeleton as it is.
  if (PlayAnimationFromSpineACTION.empty() || !skeletonAnimation) return;
  switch (key) {
    case Event::HOLD: {
      auto* state = skeletonAnimation->state();
      auto current = state ? state->GetCurrent(0) : nullptr;
      const std::string currentName = current && current->animation ? current->animation->name : "";
      // Hold starts only out of idle, so a repeated HOLD does not restart a hold animation that is
      // already running. An empty track counts as the name "", which matches when no idle
      // animation is listed.
      if (currentName != GetAnimationName("idle_ani")) return;
      // One run, then a looping one. Each call draws its own name, so with several hold animations
      // listed the loop may differ from the first run.
      SetSkeletonAnimation(GetAnimationName("on_hold_ani"));
      AddSkeletonAnimationToQueue(GetAnimationName("on_hold_ani"), true);
      return;
    }
    case Event::START:
      // Reached by the home button only when it has no scripted-animation controller; with one,
      // the function has already returned above.
      if (homeButton) return;
      // The appear animation plays once and idle loops after it. With no appear animation listed,
      // idle takes the track at once and is not looped here.
      if (SetSkeletonAnimation(GetAnimationName("appear_ani")))
        AddSkeletonAnimationToQueue(GetAnimationName("idle_ani"), true);
      else
        SetSkeletonAnimation(GetAnimationName("idle_ani"));
      return;
    case Event::END:
    case Event::CLICK:
    case Event::CORRECT:
    case Event::WRONG: {
      const char* word = key == Event::END     ? "disappear_ani"
                         : key == Event::CLICK ? "click_ani"
                         : key == Event::CORRECT ? "correct_ani"
                                                 : "wrong_ani";
      // If no animation is listed for the word, idle is not queued either and the current
      // animation simply goes on.
      if (SetSkeletonAnimation(GetAnimationName(word))) AddSkeletonAnimationToQueue(GetAnimationName("idle_ani"), true);
      return;
    }
    case Event::IDLE:
      if (homeButton) return;
      AddSkeletonAnimationToQueue(GetAnimationName("idle_ani"), true);
      return;
    default:
      return;
  }
}

void PlayObj::IncreaseStatusBarOnCorrectAction() {
  for (const auto& rule : statusIncreaseOnCorrectAction) {
    // Percent to fraction: a status of 0.9 with amount 25 gives 1.15, stored as 1. A negative
    // amount lowers the status, down to 0 at most.
    const float value = StatusBarController::GetStatValue(rule.statusBarID) + static_cast<float>(rule.amount) / 100.0f;
    StatusBarController::SetStatValue(rule.statusBarID, std::clamp(value, 0.0f, 1.0f));
  }
}

// The two lists are paired by index, and an action without a frame entry is ignored. With actions
// idle_ani, click_ani, idle_ani and frames a, b, c, the key idle_ani yields a or c, drawn anew on
// each call.
std::string PlayObj::GetAnimationName(const std::string& key) {
  std::vector<std::size_t> matches;
  for (std::size_t i = 0; i < PlayAnimationFromSpineACTION.size(); ++i)
    if (PlayAnimationFromSpineACTION[i] == key && i < PlayAnimationFromSpineFRAME.size()) matches.push_back(i);
  if (matches.empty()) return "";
  // Relies on Range leaving out its upper bound: with two matches the pick must be 0 or 1.
  const int pick = engine::Engine::Current().random().Range(0, static_cast<int>(matches.size()));
  return PlayAnimationFromSpineFRAME[matches[static_cast<std::size_t>(pick)]];
}

bool PlayObj::SetSkeletonAnimation(const std::string& key) {
  if (key.empty() || !skeletonAnimation) return false;
  auto* state = skeletonAnimation->state();
  if (!state) return false;
  // No blending time, so the new animation cuts in directly. The setting stays on the state for
  // later changes.
  state->defaultMix = 0;
  skeletonAnimation->SetAnimation(0, key, false);
  return true;
}

void PlayObj::AddSkeletonAnimationToQueue(const std::string& key, bool loop) {
  if (key.empty() || !skeletonAnimation) return;
  auto* state = skeletonAnimation->state();
  if (!state) return;
  state->defaultMix = 0;
  skeletonAnimation->AddAnimation(0, key, loop, 0);
}

void PlayObj::PauseSkeletonAnimation(bool pause) {
  if (!skeletonAnimation) return;
  // Resuming sets the speed to 1, whatever it was before the pause.
  if (auto* state = skeletonAnimation->state()) state->timeScale = pause ? 0.0f : 1.0f;
}

bool PlayObj::AnimationsEnded() {
  if (object().activeInHierarchy() && hasAnimator() &&
      scriptedAnimator()->HasPlayingExcept(false, {Event::START, Event::IDLE, Event::INTERACTIVE}))
    return false;
  // Unlike the slots above, a custom animation counts on an inactive object too.
  const auto* custom = customAnimation.get();
  return !(custom && custom->isCustomAnimPlaying);
}

bool PlayObj::audioIsPlaying() const { return audioSource && audioSource->isPlaying(); }

bool PlayObj::SoundAndAnimationsEnded() { return !audioIsPlaying() && AnimationsEnded(); }

// ---- What the end of a scene asks of its play objects ----

void SceneRoadLinks::UsePlayObjects() {
  playSound = [](PlayObj& owner, PlayObj::ApixSound& sound) {
    // The record stays owned by the object; the call only borrows it.
    owner.PlaySound(std::shared_ptr<PlayObj::ApixSound>(std::shared_ptr<void>(), &sound), false, false);
  };
  playEndAnimations = [](PlayObj& obj) {
    bool raised = false;
    // An END slot that is still playing is not raised again. Without a controller the END event is
    // not raised at all, and only a custom END animation is started below.
    if (obj.hasAnimator() && !obj.scriptedAnimator()->HasPlayingSlot(PlayObj::Event::END, false)) {
      obj.TriggerEvent(PlayObj::Event::END);
      raised = true;
    }
    // The event has already started a custom END animation: a second start would set it up twice.
    if (auto* custom = obj.customAnimation.get(); custom && !raised && custom->animationType == PlayObj::Event::END)
      custom->TriggerAnimation(PlayObj::Event::END);
  };
  // Looser than AnimationsEnded: CLICK and CODE_ANI slots do not count either, and a disabled
  // object's slots are ignored.
  isAnimating = [](PlayObj& obj) {
    if (obj.object().activeInHierarchy() && obj.enabled() && obj.hasAnimator() &&
        obj.scriptedAnimator()->HasPlayingExcept(false, {PlayObj::Event::START, PlayObj::Event::IDLE,
                                                         PlayObj::Event::INTERACTIVE, PlayObj::Event::CLICK,
                                                         PlayObj::Event::CODE_ANI}))
      return true;
    const auto* custom = obj.customAnimation.get();
    return custom != nullptr && custom->isCustomAnimPlaying;
  };
  // The pointer is never null, so the caller's cutouts are used instead of the screen's, even when
  // the list is empty.
  carryFromNotch = [](PlayObj& button, const std::vector<engine::ScreenRect>& cutouts) {
    button.CarryFromNotch(&cutouts);
  };
}

}  // namespace Vantor
