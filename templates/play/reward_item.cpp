/*
 * Handles a release on a reward by opening its scene or, for the ad link, by starting a rewarded
 * ad. The ad's outcome is polled: OnColliderReleased sets the state once the ad has started, and
 * OnFrame pays through GiveRewardForAd when the shared completion flag appears.
 */
#include "templates/play/reward_item.h"

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/transform.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"
#include "framework/warning_popup.h"
#include "templates/play/rewards_list.h"
#include "templates/play/template51.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(RewardItem);
ENGINE_REGISTER_COMPONENT(RewardsList);

using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdServices;

namespace {

void ShowWarning() {
  if (WarningPopup* warning = WarningPopup::InScene()) warning->ShowWarning(true);
}

}  // namespace

void RewardItem::OnCreate() {
  circleCollider = object().AddComponent<engine::CircleCollider2D>()->HandleAs<engine::CircleCollider2D>();
}

void RewardItem::CalculateSize() {
  // Used when there is neither a sprite nor a mesh to measure; it leaves the scale at 1.
  engine::Vector3 extents(2, 2, 0);
  const auto* sprite = object().GetComponent<engine::SpriteRenderer>();
  const auto* mesh = object().GetComponent<engine::MeshRenderer>();
  if (sprite && sprite->sprite)
    extents = sprite->sprite->bounds().extents;
  else if (mesh && mesh->mesh)
    extents = mesh->mesh->bounds().extents;
  // Half-extents up to 2 keep scale 1. A larger one is brought to 1.6: extents of 4 by 3 give 2 /
  // 4 * 0.8 = 0.4, and 4 * 0.4 = 1.6. The same factor on each axis keeps the proportions.
  float factor = 1;
  if (extents.x > extents.y && extents.x > 2)
    factor = 2 / extents.x * 0.8f;
  else if (extents.x <= extents.y && extents.y > 2)
    factor = 2 / extents.y * 0.8f;
  transform().SetLocalScale(engine::Vector3(factor, factor, factor));
}

void RewardItem::OnColliderReleased() {
  // An item without a link ignores the release.
  if (sceneLink.empty()) return;
  if (sceneLink != kWatchAdLink) {
    GameManager::LoadScene(sceneLink);
    return;
  }
  if (!AdServices::CanShowAd(AdLocation::KEYWORD_REWARD_COINS, true)) {
    ShowWarning();
    return;
  }
  if (AdServices::ShowAd(AdLocation::KEYWORD_REWARD_COINS)) {
    // Set only when the ad really started, since OnFrame ignores completions in any other state.
    state = STAT_SHOWING_VIDEO_AD;
  } else {
    ShowWarning();
    state = STAT_ENABLED;
  }
}

void RewardItem::OnFrame() {
  if (state != STAT_SHOWING_VIDEO_AD || AdServices::state() == AdServices::STATE_SHOWING_AD) return;
  if (!AdServices::ad_completed) return;
  // The flag is shared by the ad service; clearing it before paying keeps one completed ad from
  // paying again on the next frame.
  AdServices::ad_completed = false;
  GiveRewardForAd();
}

void RewardItem::GiveRewardForAd() {
  // The reward screen is looked for on the main camera's object; without it the coins are still
  // paid, but no bars or sound follow.
  engine::Camera* camera = engine::Camera::main();
  Template51* screen = camera ? camera->object().GetComponent<Template51>() : nullptr;
  if (screen) screen->EnableAllBars(true);
  if (CoinSystem* coins = CoinSystem::instance.get()) coins->AddCoins(coinsRewardValue, transform().position());
  if (screen) screen->PlaySound(screen->coinsRewardSound);
  // An item without a parent hides itself instead.
  engine::Object* holder = object().parent() ? object().parent() : &object();
  holder->SetActive(false);
}

}  // namespace Vantor
