/*
 * Runs the lock on an item: its badge, its price and the ways to lift it. TryRemoveLock handles a
 * tap; coins are settled at once, while an ad is only requested and then followed by the state
 * machine in the frame step. Both routes end in RemoveLock, which clears the lock fields on the
 * play object, and in `purchaseMade`, which stays set until the owner of the lock takes it. The
 * play object's fields are what decides whether the item is locked; the badges only show it.
 */
#include "framework/tool_lock.h"

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "core/app_config.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/text/text_mesh.h"
#include "framework/audio_player.h"
#include "framework/audio_player_sounds.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/locks_prefabs.h"
#include "framework/play_obj.h"
#include "framework/popup_get_coins.h"
#include "framework/warning_popup.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(ToolLock);

namespace {
using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdServices;

// Missing settings count as ads being off. The order matters: the null test must precede the read
// of the flag.
bool RewardedAdsOff() {
  return AdServices::state() == AdServices::STATE_DISABLED || !Kestrova::AppConfig::settings ||
         !Kestrova::AppConfig::settings->rewarded_ads_enabled;
}

engine::Object* ChildNamed(engine::Object& parent, const std::string& name) {
  for (const auto& child : parent.children())
    if (child->name() == name) return child.get();
  return nullptr;
}

void PlayState(const engine::Handle<engine::Object>& badge, const std::string& state) {
  // The badge handle is dereferenced without a test, so callers have to check it first.
  if (auto* animator = badge->GetComponent<engine::Animator>()) animator->Play(state);
}

// Without a level system the level is 0, so IsLocked treats any item with a level requirement as
// locked.
int CurrentLevel() { return LevelUpSystem::instance ? LevelUpSystem::instance->currentLevel : 0; }

// A badge from `prefab` under `parent`, at local position zero with no world rotation.
engine::Handle<engine::Object> MakeBadge(const std::shared_ptr<engine::Prefab>& prefab, engine::Object& parent,
                                         const std::string& name, const engine::Vector3& scale) {
  // An empty handle is returned when the prefab is missing or cannot be instantiated, so callers
  // test the result before using it.
  if (!prefab) return {};
  auto badge = engine::Instantiate(*prefab, &parent);
  if (!badge) return {};
  badge->SetName(name);
  badge->transform().SetLocalPosition(engine::Vector3(0, 0, 0));
  badge->transform().SetRotation(engine::Quaternion::Identity());
  badge->transform().SetLocalScale(scale);
  return badge;
}

void ShowNumber(engine::Object& badge, const std::string& child, int value, int sortingOrder) {
  engine::Object* holder = ChildNamed(badge, child);
  auto* text = holder ? holder->GetComponent<engine::TextMesh>() : nullptr;
  if (!text) return;
  text->text = std::to_string(value);
  // A negative order leaves the text's own sorting order as the prefab set it.
  if (sortingOrder >= 0) text->sortingOrder = sortingOrder;
}
}  // namespace

void ToolLock::OnCreate() {
  if (auto* item = object().GetComponent<PlayObj>()) playObj = item->HandleAs<PlayObj>();
  // The offset is read before the ad badge may be removed below. The ad badge takes precedence
  // over the coin badge, as it does in UpdatePosition.
  if (adLock) {
    lockOffset = adLock->transform().localPosition();
  } else if (coinLock) {
    lockOffset = coinLock->transform().localPosition();
  }
  if (RewardedAdsOff() && adLock) {
    engine::Remove(adLock.get());
    adLock.reset();
    SetEnabled(false);
    // Clearing the field is what frees the item. Removing the badge alone would leave it locked
    // with no ad to lift it.
    if (playObj) playObj->lockedWithAd = false;
  }
}

void ToolLock::OnFirstFrame() {
  if (auto* popup = engine::Engine::Current().FindComponentOfType<PopupGetCoins>())
    getCoinsPopup = popup->HandleAs<PopupGetCoins>();
  state = GameState::ENABLED;
}

void ToolLock::OnFrame() {
  // At most one transition happens per frame, so an ad that has been completed is noticed in one
  // frame and the lock removed in the next.
  switch (state) {
    case GameState::POPUP_GET_MONEY:
      if (getCoinsPopup && !getCoinsPopup->isActive) state = GameState::ENABLED;
      break;
    case GameState::SHOW_AD:
      // ShowAd is called only if CanShowAd agrees, and the state advances only if the ad was
      // really started.
      if (AdServices::CanShowAd(AdLocation::KEYWORD_TOOL_UNLOCK, true) && AdServices::ShowAd(AdLocation::KEYWORD_TOOL_UNLOCK)) {
        state = GameState::SHOWING_AD;
      } else {
        // No ad: the lock stays and the scene's warning popup, when there is one, tells the player.
        WarningPopup::ShowInScene();
        state = GameState::ENABLED;
      }
      break;
    case GameState::SHOWING_AD:
      if (AdServices::state() == AdServices::STATE_SHOWING_AD) break;
      if (AdServices::ad_completed) {
        // The flag is shared by all users of the ad service. It is reset here so that one watched
        // ad cannot lift a second lock.
        AdServices::ad_completed = false;
        state = GameState::REMOVE_LOCK;
      } else {
        state = GameState::ENABLED;
      }
      break;
    case GameState::REMOVE_LOCK:
      RemoveLock(true);
      // The flag is set in the same step that returns the state to ENABLED, because Tool looks at
      // the flag only when it finds the lock in that state.
      purchaseMade = true;
      state = GameState::ENABLED;
      break;
    case GameState::ENABLED:
      break;
  }
}

void ToolLock::InitItemLock(const engine::Handle<PlayObj>& item) {
  playObj = item;
  if (!item) return;
  engine::Object& itemObject = item->object();
  // The holder takes the item's name, parent and position, and the item becomes its child at local
  // zero. Item and badge are then siblings, so the badge is not affected by the item's own scale.
  // The position has to be copied before the item is moved under the holder.
  auto holder = engine::Object::Create(itemObject.name(), itemObject.parent());
  holder->transform().SetPosition(itemObject.transform().position());
  itemObject.transform().SetParent(&holder->transform());
  itemObject.transform().SetLocalPosition(engine::Vector3(0, 0, 0));

  auto prefabs = engine::Engine::Current().resources().Load<LocksPrefabs>(LocksPrefabs::RESOURCE_NAME);
  if (!prefabs) {
    engine::Engine::Current().log().Error("ToolLock: no resource \"LocksPrefabs\"");
    return;
  }
  // At most one badge is made: a coin price comes before an ad, and an ad before a level. The
  // level badge also needs a level system and a level that has not been reached.
  if (item->lockedWithCoins > 0) {
    const bool consumable = item->lockIsConsumable;
    coinLock = MakeBadge(consumable ? prefabs->consumableCoinsLock : prefabs->coinsLock, *holder, "coinsLock",
                         consumable ? engine::Vector3(1, 1, 1) : engine::Vector3(0.385f, 0.385f, 0.7f));
    if (coinLock) ShowNumber(*coinLock, consumable ? "price_text" : "priceText", item->lockedWithCoins, 3);
  } else if (item->lockedWithAd) {
    adLock = MakeBadge(prefabs->adLock, *holder, "ad_lock", engine::Vector3(0.55f, 0.55f, 1));
  } else if (LevelUpSystem::instance && CurrentLevel() < item->lockedWithLevel) {
    levelLock = MakeBadge(prefabs->levelLock, *holder, "level_lock", engine::Vector3(0.55f, 0.55f, 1));
    if (levelLock) ShowNumber(*levelLock, "level_text", item->lockedWithLevel, -1);
  }
}

bool ToolLock::LockActive() const {
  auto* item = playObj.get();
  // Unlike IsLocked, this counts a level requirement even after it has been met: with a required
  // level of 5 and a current level of 7, this is true and IsLocked is false.
  return item && (item->lockedWithAd || item->lockedWithCoins > 0 || item->lockedWithLevel > 0);
}

bool ToolLock::IsLocked() const {
  auto* item = playObj.get();
  if (!item) return false;
  if (item->lockedWithAd || item->lockedWithCoins > 0) return true;
  return item->lockedWithLevel > 0 && CurrentLevel() < item->lockedWithLevel;
}

// True means that the lock has dealt with the tap, not that it was lifted: too few coins or too
// low a level also return true. False means that there was nothing to lift or that an ad is
// already showing.
bool ToolLock::TryRemoveLock() {
  auto* item = playObj.get();
  if (!item) return false;
  if (item->lockedWithAd) {
    if (state == GameState::SHOWING_AD) return false;
    state = GameState::SHOW_AD;
    return true;
  }
  if (item->lockedWithCoins > 0) {
    if (IsEnaughCoins()) {
      // The price is taken before RemoveLock sets it to zero. With a price of 50 this adds -50
      // coins.
      if (CoinSystem::instance) CoinSystem::instance->AddCoins(-item->lockedWithCoins, object().transform().position());
      auto* source = object().AddComponent<engine::AudioSource>();
      if (AudioPlayerSounds::instance) AudioPlayer::PlayAudioClip(AudioPlayerSounds::instance->vantorBuy, source, 1);
      purchaseMade = true;
      RemoveLock(true);
      return true;
    }
    if (coinLock) PlayState(coinLock, "buyWithCoins_not_enaugh_coins");
    if (AudioPlayerSounds::instance) {
      engine::AudioSource* cameraSource = nullptr;
      if (auto* camera = engine::Camera::main()) cameraSource = camera->object().GetComponent<engine::AudioSource>();
      if (cameraSource) AudioPlayer::PlayAudioClip(AudioPlayerSounds::instance->vantorWrong, cameraSource, 1);
    }
    // The popup is optional. While it is open the state stays at POPUP_GET_MONEY, so Tool does not
    // regard the lock as settled until the popup closes.
    if (getCoinsPopup) {
      getCoinsPopup->PlayAnimation("get_coins_show");
      if (getCoinsPopup->btnWatchAd) getCoinsPopup->btnWatchAd->SetActive(true);
      getCoinsPopup->isActive = true;
      state = GameState::POPUP_GET_MONEY;
    }
    return true;
  }
  if (item->lockedWithLevel <= 0) return false;
  // The requirement itself is not cleared. Only the badge is hidden, and later taps take this same
  // path.
  if (CurrentLevel() >= item->lockedWithLevel) {
    if (levelLock) levelLock->SetActive(false);
    return false;
  }
  return true;
}

void ToolLock::RemoveLock(bool animate) {
  auto* item = playObj.get();
  if (coinLock) {
    // The buying animation is kept for consumable locks. Any other coin badge is hidden at once,
    // even when it has an animator.
    if (animate && coinLock->GetComponent<engine::Animator>() && item && item->lockIsConsumable) {
      PlayState(coinLock, "buyWithCoins_buy");
    } else {
      coinLock->SetActive(false);
    }
  }
  // The price is cleared even when there is no badge, and so is the ad lock below. A level
  // requirement is left as it is.
  if (item) item->lockedWithCoins = 0;
  if (adLock) {
    if (animate && adLock->GetComponent<engine::Animator>()) {
      PlayState(adLock, "watchAd_btn_completed");
    } else {
      adLock->SetActive(false);
    }
  }
  if (item) item->lockedWithAd = false;
}

bool ToolLock::IsEnaughCoins() const {
  auto* item = playObj.get();
  // Without a coin system the answer is no, so a coin lock cannot be bought.
  return CoinSystem::instance && item && CoinSystem::instance->IsEnaughCoins(item->lockedWithCoins);
}

void ToolLock::UpdatePosition() {
  ++updatePositionCalls;
  if (!playObj) return;
  const engine::Handle<engine::Object>& badge = adLock ? adLock : coinLock;
  // Both positions are local, so this relies on the badge and the item sharing a parent. An item
  // at (2, 3, 0) with an offset of (0, 1, 0) puts the badge at (2, 4, 0). A level badge is not
  // moved.
  if (badge) badge->transform().SetLocalPosition(playObj->object().transform().localPosition() + lockOffset);
}

}  // namespace Vantor
