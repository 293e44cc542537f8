/*
 * Runs the get-coins popup as a state machine: it offers an ad, pays coins when the ad was
 * completed and gives touches back after closing. OnFrame handles one state per frame, and the
 * watch button only sets the state that the next frame acts on. The ad's outcome arrives through
 * the shared flag AdServices::ad_completed, which is cleared before an ad is requested and again
 * after payment. The animator moves the popup while a separate skeleton plays the coins, and both
 * decide when a step may happen. isActive keeps the buttons from acting once closing has begun.
 */
#include "framework/popup_get_coins.h"

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "framework/audio_player.h"
#include "framework/audio_player_sounds.h"
#include "framework/coin_system.h"
#include "framework/play_obj.h"
#include "framework/play_obj_roles.h"
#include "framework/vantor_input.h"
#include "framework/warning_popup.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(PopupGetCoins);

namespace {

// Opening is judged by this state being past its half, closing by the animator having left it.
constexpr const char* kShowState = "get_coins_show";

// Finds the buttons by their role, so the popup needs no knowledge of the template's own button
// class. A missing button object is simply not wired.
void WireButton(const engine::Handle<engine::Object>& button, std::function<void()> action) {
  engine::Object* o = button.get();
  if (!o) return;
  for (const auto& component : o->components())
    if (auto* popupButton = dynamic_cast<PopupButton*>(component.get())) popupButton->SetClickAction(action);
}

// The static empty string gives the returned reference something lasting to refer to when track 0
// has no animation.
const std::string& TrackZeroAnimation(engine::SkeletonAnimationState* state) {
  static const std::string none;
  if (!state) return none;
  auto entry = state->GetCurrent(0);
  return entry && entry->animation ? entry->animation->name : none;
}

}  // namespace

engine::SkeletonAnimationState* PopupGetCoins::skeletonAnimationState() const {
  engine::SkeletonAnimation* coins = skeletonCoins.get();
  return coins ? coins->state() : nullptr;
}

void PopupGetCoins::OnFirstFrame() {
  if (auto* own = object().GetComponent<engine::Animator>()) animator = own->HandleAs<engine::Animator>();
  WireButton(btnWatchAd, [this] { OnButtonWatchAdClick(); });
  WireButton(btnClose, [this] { OnButtonCloseClick(); });
  state = GameState::ENABLED;
  HideCoinsAnimation();
  // The id is kept because OnRemoved needs it to take the listener off again.
  if (engine::SkeletonAnimationState* coins = skeletonAnimationState())
    completeListener_ =
        coins->Complete.Add([this](engine::SkeletonTrackEntry& entry) { OnCoinsAnimationComplete(entry); });
  // This collider supplies the popup's bounds, which CLickOutsidePopup compares with the press
  // position.
  popupBounds = object().AddComponent<engine::BoxCollider2D>()->HandleAs<engine::BoxCollider2D>();
  for (const char* child : {"value_text", "need_more_coins_txt"})
    if (engine::Object* o = object().FindChild(child))
      if (auto* renderer = o->GetComponent<engine::Renderer>()) {
        renderer->sortingLayerName = "UI";
        renderer->sortingOrder = 10;
      }
}

// The listener holds a pointer to this popup, so it has to go before the popup does. An id of -1
// means none is registered.
void PopupGetCoins::OnRemoved() {
  if (engine::SkeletonAnimationState* coins = skeletonAnimationState(); coins && completeListener_ >= 0)
    coins->Complete.Remove(completeListener_);
  completeListener_ = -1;
}

void PopupGetCoins::PlayAnimation(const std::string& name) {
  if (engine::Animator* a = animator.get()) a->Play(name);
}

void PopupGetCoins::PlayClick() {
  if (!audioSource) audioSource = object().AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
  if (AudioPlayerSounds* sounds = AudioPlayerSounds::instance.get(); sounds && sounds->vantorClick)
    AudioPlayer::PlayAudioClip(sounds->vantorClick, audioSource.get());
}

void PopupGetCoins::OnButtonWatchAdClick() {
  if (!isActive) return;
  state = GameState::SHOW_AD;
  PlayClick();
}

void PopupGetCoins::OnButtonCloseClick() {
  if (!isActive) return;
  PlayClick();
  ClosePopup();
}

// Shared by the close button, a press outside and an ad that could not be shown. isActive drops at
// once, so further button taps are ignored, but touches elsewhere return only when ENABLE_TOUCHES
// sees the closing animation past its half.
void PopupGetCoins::ClosePopup() {
  PlayAnimation("get_coins_close");
  isActive = false;
  HideCoinsAnimation();
  state = GameState::ENABLE_TOUCHES;
}

// Jumps straight to the last frame of "end", so the coins take their final pose without playing
// the animation: with a duration of 0.8 the track time becomes 0.8.
void PopupGetCoins::HideCoinsAnimation() {
  engine::SkeletonAnimationState* coins = skeletonAnimationState();
  if (!coins) return;
  if (auto entry = coins->SetAnimation(0, "end", false); entry && entry->animation)
    entry->trackTime = entry->animation->duration;
}

// The time is a fraction of the state's length, and exactly 0.5 is not yet past the half.
bool PopupGetCoins::PastHalfOf(const std::string& stateName) const {
  const engine::Animator* a = animator.get();
  return a && a->currentStateName() == stateName && a->normalizedTime() > 0.5f;
}

void PopupGetCoins::CLickOutsidePopup() {
  // Presses during the first half of the opening are ignored, so the popup cannot be closed while
  // it is still appearing.
  if (!PastHalfOf(kShowState)) return;
  if (!engine::Engine::Current().input().GetMouseButtonDown(0)) return;
  engine::Camera* camera = engine::Camera::main();
  engine::BoxCollider2D* inside = popupBounds.get();
  if (!camera || !inside) return;
  const engine::Vector3 p = camera->ScreenToWorldPoint(VantorInput::Position());
  const engine::Bounds b = inside->bounds();
  // A press exactly on the border counts as outside. Depth plays no part.
  const bool within = p.x > b.min().x && p.x < b.max().x && p.y > b.min().y && p.y < b.max().y;
  if (!within) ClosePopup();
}

void PopupGetCoins::PlaySkeletonStartAnimation() {
  if (!isActive) return;
  if (!audioSource) audioSource = object().AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
  engine::SkeletonAnimationState* coins = skeletonAnimationState();
  if (!coins) return;
  const std::string& playing = TrackZeroAnimation(coins);
  // This runs on every frame in ENABLED; without the check the coins would start over each time.
  if (playing == "start" || playing == "loop") return;
  if (!PastHalfOf(kShowState)) return;
  coins->SetAnimation(0, "start", false);
  coins->AddAnimation(0, "loop", false, 0);
}

void PopupGetCoins::OnCoinsAnimationComplete(engine::SkeletonTrackEntry&) {
  // The listener hears every completed animation of the skeleton, and only "end" matters here.
  // After a paid ad isActive is still true, so this is where the popup becomes hidden and
  // inactive. After ClosePopup it is already false and nothing more is played.
  if (TrackZeroAnimation(skeletonAnimationState()) != "end") return;
  if (isActive) PlayAnimation("get_coins_hidden");
  isActive = false;
}

void PopupGetCoins::OnFrame() {
  using Kestrova::Ads::AdLocation;
  using Kestrova::Ads::AdServices;
  switch (state) {
    case GameState::SHOW_AD:
      // A flag left by an earlier ad must not pay for this one.
      AdServices::ad_completed = false;
      // The ad is requested only when one can be shown. If either call fails, the player gets the
      // warning, if the scene has one, and the popup closes.
      if (AdServices::CanShowAd(AdLocation::KEYWORD_NOT_ENOUGH_COINS, true) &&
          AdServices::ShowAd(AdLocation::KEYWORD_NOT_ENOUGH_COINS)) {
        state = GameState::SHOWING_AD;
      } else {
        if (WarningPopup* warning = WarningPopup::InScene()) warning->ShowWarning(true);
        ClosePopup();
      }
      break;
    case GameState::SHOWING_AD:
      // Stays in this state until the ad services no longer report a showing ad; only then is the
      // completed flag read.
      if (AdServices::state() == AdServices::STATE_SHOWING_AD) break;
      if (!AdServices::ad_completed) {
        state = GameState::ENABLED;  // not completed: nothing paid, the popup stays open
        break;
      }
      // The paid path does not go through ClosePopup: "end" plays in full, and its completion
      // clears isActive.
      PlayAnimation("get_coins_hide");
      if (engine::SkeletonAnimationState* coins = skeletonAnimationState()) coins->SetAnimation(0, "end", false);
      if (CoinSystem* counter = CoinSystem::instance.get()) {
        // The coins are added with the watch button's position, or with the origin when the button
        // no longer exists.
        const engine::Object* from = btnWatchAd.get();
        counter->AddCoins(kRewardCoins, from ? from->transform().position() : engine::Vector3(0, 0, 0));
      }
      AdServices::ad_completed = false;
      state = GameState::ENABLE_TOUCHES;
      break;
    case GameState::ENABLED:
      PlaySkeletonStartAnimation();
      CLickOutsidePopup();
      break;
    case GameState::ENABLE_TOUCHES: {
      const engine::Animator* a = animator.get();
      // Leaving the show state is not enough; the state that follows must also be past its half,
      // so the closing tap does not reach the objects behind the popup too early.
      if (a && a->currentStateName() != kShowState && a->normalizedTime() > 0.5f) {
        state = GameState::ENABLED;
        engine::Engine& e = engine::Engine::Current();
        for (ItemListCell* cell : e.FindComponentsOfType<ItemListCell>()) cell->EnableTouches(true);
        // Input is allowed on every play object found, whatever its flag was before.
        for (PlayObj* obj : e.FindComponentsOfType<PlayObj>()) obj->inputAllowed = true;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace Vantor
