#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/object.h"

namespace Vantor {

class PlayObj;

// The lock badge of a tool or draggable; the lock itself lives in the play object's lock fields. So far
// it answers from those fields and records the calls it receives; the badge, the rewarded ad and the
// payment join it with the locks.
class ToolLock : public engine::Component {
  ENGINE_CLASS(ToolLock, engine::Component)

 public:
  enum class GameState : int { POPUP_GET_MONEY = 0, SHOW_AD = 1, SHOWING_AD = 2, ENABLED = 3, REMOVE_LOCK = 4 };

  GameState state = GameState::POPUP_GET_MONEY;
  engine::Handle<engine::Object> coinLock;
  engine::Handle<engine::Object> adLock;
  engine::Handle<engine::Object> levelLock;
  bool purchaseMade = false;
  engine::Handle<PlayObj> playObj;
  engine::Vector3 lockOffset{0, 0, 0};

  // "TryRemoveLock()", "RemoveLock(animate)", "InitItemLock()", oldest first; UpdatePosition is counted.
  std::vector<std::string> recordedCalls;
  int updatePositionCalls = 0;

  static void Describe(engine::ComponentBuilder<ToolLock>& d) {
    d.Field("coinLock", &ToolLock::coinLock).Field("adLock", &ToolLock::adLock).Field("levelLock", &ToolLock::levelLock);
  }

  void InitItemLock(const engine::Handle<PlayObj>& item);
  // Locked by an ad, by coins or by a level (the level is not compared).
  bool LockActive() const;
  // Locked by an ad, by coins, or by a level above the level bar's current level.
  bool IsLocked() const;
  // Whether the press was taken by the lock.
  bool TryRemoveLock();
  void RemoveLock(bool animate);
  bool IsEnaughCoins() const;
  // Keeps the badge on the play object; the play object calls it every frame.
  void UpdatePosition() { ++updatePositionCalls; }

 protected:
  void OnCreate() override;
};

}  // namespace Vantor
