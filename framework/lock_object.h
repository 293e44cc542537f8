#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace Vantor {

// A lock badge placed as a child of a play object, lifted by rewarded ads or by earned coins. The badge
// of each type is a direct child named after it ("NONE", "AD", "COINS", "LEVEL"). Only the ad counter is
// stored (under `ad_lock_id`); a consumable ad lock counts on from it within the visit and stores nothing.
class LockObject : public engine::Component {
  ENGINE_CLASS(LockObject, engine::Component)

 public:
  // No member has the value 2.
  enum class LockType : int { NONE = 0, AD = 1, COINS = 3, LEVEL = 4 };

  std::vector<std::function<void()>> onUnlock;
  bool consumable = false;
  LockType m_lockType = LockType::NONE;
  std::string ad_lock_id;
  int price_coins = 0;
  int price_ads = 0;
  bool lock_after_playing = false;
  bool play_unlock_animation = false;

  static void Describe(engine::ComponentBuilder<LockObject>& d) {
    d.Field("consumable", &LockObject::consumable)
        .Field("m_lockType", &LockObject::m_lockType)
        .Field("ad_lock_id", &LockObject::ad_lock_id)
        .Field("price_coins", &LockObject::price_coins)
        .Field("price_ads", &LockObject::price_ads)
        .Field("lock_after_playing", &LockObject::lock_after_playing);
  }

  // COINS: `lock_after_playing`; AD: while the stored ad counter is below `price_ads`; NONE and LEVEL:
  // always (they keep taking the presses).
  bool isLocked() const;
  // The reaction to a press on the locked object.
  void TryUnlock();
  void TryShowAd();
  bool TryPurchaseWithCoins();
  // The completion of a rewarded ad.
  void SetAdWatch(bool success);
  // Sets the type and shows its badge only.
  void SetLockType(LockType type);
  // Hides the badge, or animates it after an ad or a payment.
  void Unlock();

  // The count of a consumable lock in this visit: the stored counter plus the ads watched.
  int adsWatchedThisVisit() const { return adsWatchedThisVisit_; }

 protected:
  void OnCreate() override;

 private:
  static const char* TypeName(LockType type);
  int StoredAdCount() const;
  void CallOnUnlock();

  int adsWatchedThisVisit_ = 0;
};

}  // namespace Vantor
