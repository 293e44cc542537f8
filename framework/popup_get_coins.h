#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_animation_state.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"

namespace Vantor {

// The get-coins popup (scene object "gui_get_coins"): offers a rewarded ad worth 200 coins. The
// opener plays "get_coins_show", shows `btnWatchAd` and sets `isActive`; the popup closes by its
// close button, a tap outside it or an ad that cannot be shown, and gives the scene's touches back
// once its close animation is past half.
class PopupGetCoins : public engine::Component {
  ENGINE_CLASS(PopupGetCoins, engine::Component)

 public:
  // POPUP_BUY and POPUP_GET_MONEY are never entered.
  enum class GameState {
    POPUP_BUY = 0,
    POPUP_GET_MONEY = 1,
    SHOW_AD = 2,
    SHOWING_AD = 3,
    ENABLED = 4,
    ENABLE_TOUCHES = 5
  };

  static constexpr int kRewardCoins = 200;

  GameState state = GameState::ENABLED;
  // The coin animation, with "start", "loop" and "end".
  engine::Handle<engine::SkeletonAnimation> skeletonCoins;
  engine::Handle<engine::Animator> animator;
  // Set by the opener, cleared when the popup closes.
  bool isActive = false;
  // The two buttons' objects (each with a popup button); the opener shows the watch-ad one.
  engine::Handle<engine::Object> btnWatchAd;
  engine::Handle<engine::Object> btnClose;
  // The inside of the popup: a tap outside it closes it.
  engine::Handle<engine::BoxCollider2D> popupBounds;
  engine::Handle<engine::AudioSource> audioSource;

  static void Describe(engine::ComponentBuilder<PopupGetCoins>& d) {
    d.Field("skeletonCoins", &PopupGetCoins::skeletonCoins)
        .Field("btnWatchAd", &PopupGetCoins::btnWatchAd)
        .Field("btnClose", &PopupGetCoins::btnClose)
        .Method("OnButtonWatchAdClick", &PopupGetCoins::OnButtonWatchAdClick)
        .Method("OnButtonCloseClick", &PopupGetCoins::OnButtonCloseClick);
  }

  void PlayAnimation(const std::string& name);
  void OnButtonWatchAdClick();
  void OnButtonCloseClick();
  void ClosePopup();
  void CLickOutsidePopup();
  void PlaySkeletonStartAnimation();
  void HideCoinsAnimation();
  // The state of `skeletonCoins`; null without it.
  engine::SkeletonAnimationState* skeletonAnimationState() const;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnRemoved() override;

 private:
  void PlayClick();
  // Whether the animator is in `stateName` past half of it.
  bool PastHalfOf(const std::string& stateName) const;
  void OnCoinsAnimationComplete(engine::SkeletonTrackEntry& entry);
  int completeListener_ = -1;
};

}  // namespace Vantor
