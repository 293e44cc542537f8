#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace Vantor {

// A lock badge placed as a child of a play object, lifted by a rewarded ad or by earned coins. So far it
// answers whether it is locked and records the presses it is asked to handle; the ad, the payment and
// the badge's animation join it with the locks.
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

  // "TryUnlock()", oldest first.
  std::vector<std::string> recordedCalls;

  static void Describe(engine::ComponentBuilder<LockObject>& d) {
    d.Field("consumable", &LockObject::consumable)
        .Field("m_lockType", &LockObject::m_lockType)
        .Field("ad_lock_id", &LockObject::ad_lock_id)
        .Field("price_coins", &LockObject::price_coins)
        .Field("price_ads", &LockObject::price_ads)
        .Field("lock_after_playing", &LockObject::lock_after_playing);
  }

  // COINS: `lock_after_playing`; AD: while ads are still to be watched (none watched yet counts here);
  // NONE and LEVEL: always.
  bool isLocked() const;
  void TryUnlock() { recordedCalls.push_back("TryUnlock()"); }
};

}  // namespace Vantor
