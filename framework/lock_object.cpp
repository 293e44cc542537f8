/*
 * Decides whether an item is locked and opens it for ads or coins. A press goes through TryUnlock
 * to one of the two payments; success sets play_unlock_animation and runs the onUnlock callbacks,
 * among them this object's own Unlock, added in OnCreate.
 */
#include "framework/lock_object.h"

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "core/saved_data.h"
#include "engine/animation/animator.h"
#include "engine/component_registry.h"
#include "framework/coin_system.h"
#include "framework/warning_popup.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(LockObject);

namespace {
using Kestrova::SavedData;
using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdServices;

// Searches direct children only and returns the first match, or null.
engine::Object* ChildNamed(engine::Object& parent, const std::string& name) {
  for (const auto& child : parent.children())
    if (child->name() == name) return child.get();
  return nullptr;
}

void Hide(engine::Object& parent, const std::string& name) {
  if (auto* child = ChildNamed(parent, name)) child->SetActive(false);
}
}  // namespace

// These names double as the badge objects' names, so they must match the scene data.
const char* LockObject::TypeName(LockType type) {
  switch (type) {
    case LockType::NONE: return "NONE";
    case LockType::AD: return "AD";
    case LockType::COINS: return "COINS";
    case LockType::LEVEL: return "LEVEL";
  }
  return "";
}

void LockObject::OnCreate() {
  SetLockType(m_lockType);
  if (!isLocked()) {
    // An item already open at creation has play_unlock_animation still false, so its badge
    // vanishes without an animation.
    Unlock();
  } else {
    onUnlock.push_back([this] { Unlock(); });
  }
}

int LockObject::StoredAdCount() const { return SavedData::GetInt(ad_lock_id, 0); }

bool LockObject::isLocked() const {
  switch (m_lockType) {
    case LockType::COINS: return lock_after_playing;
    case LockType::AD: return StoredAdCount() < price_ads;
    default: return true;
  }
}

void LockObject::SetLockType(LockType type) {
  m_lockType = type;
  const std::string name = TypeName(type);
  // Any child whose name differs from the type's is switched off, whether or not it is a badge.
  for (const auto& child : object().children()) child->SetActive(child->name() == name);
}

void LockObject::TryUnlock() {
  if (m_lockType == LockType::AD) {
    TryShowAd();
  } else if (m_lockType == LockType::COINS) {
    TryPurchaseWithCoins();
  }
}

void LockObject::TryShowAd() {
  // No ad available: the lock stays and the scene's warning popup, when there is one, tells the player.
  if (!AdServices::CanShowAd(AdLocation::KEYWORD_PURCHASE_BRANCH, true)) {
    WarningPopup::ShowInScene();
    return;
  }
  // The ad may finish after this object is gone; the handle then tests false and the result is
  // dropped.
  engine::Handle<LockObject> self = HandleAs<LockObject>();
  AdServices::ShowAd(AdLocation::KEYWORD_PURCHASE_BRANCH, [self](bool success) {
    if (self) self->SetAdWatch(success);
  });
}

void LockObject::SetAdWatch(bool success) {
  if (!success) return;
  int watched = 0;
  if (consumable) {
    // The visit counts on from the stored counter; its own ads are not stored.
    if (adsWatchedThisVisit_ == 0) adsWatchedThisVisit_ = StoredAdCount();
    // With 1 stored and a price of 3, the first ad gives 2 and the second gives 3, which unlocks.
    watched = ++adsWatchedThisVisit_;
  } else {
    // Stored also for the last required ad, so the lock stays open on the next visit.
    watched = StoredAdCount() + 1;
    SavedData::SetInt(ad_lock_id, watched);
  }
  if (watched < price_ads) return;
  // Set before the callbacks run, because Unlock reads it to choose between animating and hiding.
  play_unlock_animation = true;
  CallOnUnlock();
}

bool LockObject::TryPurchaseWithCoins() {
  auto* coins = CoinSystem::instance.get();
  if (coins && coins->TryPayingCoins(price_coins)) {
    play_unlock_animation = true;
    CallOnUnlock();
    return true;
  }
  if (coins) coins->ShowGetCoinsPopup();
  return false;
}

void LockObject::CallOnUnlock() {
  // Iterates over a copy, so a callback may change onUnlock without invalidating the loop.
  const auto callbacks = onUnlock;
  for (const auto& callback : callbacks)
    if (callback) callback();
}

void LockObject::Unlock() {
  // NONE and LEVEL badges are left as they are.
  if (m_lockType != LockType::COINS && m_lockType != LockType::AD) return;
  if (!play_unlock_animation) {
    object().SetActive(false);
    return;
  }
  // The badge stays active here so its cart can play the animation; only the price or ad parts are
  // hidden.
  engine::Object* badge = ChildNamed(object(), TypeName(m_lockType));
  if (!badge) return;
  if (auto* cart = ChildNamed(*badge, "cart")) {
    if (auto* animator = cart->GetComponent<engine::Animator>()) animator->Play("consumable_unlock");
  }
  if (m_lockType == LockType::COINS) {
    Hide(*badge, "price_bg");
    Hide(*badge, "price_text");
  } else {
    Hide(*badge, "ad-simple");
  }
}

}  // namespace Vantor
