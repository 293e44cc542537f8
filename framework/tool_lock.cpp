#include "framework/tool_lock.h"

#include "engine/component_registry.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/play_obj.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(ToolLock);

void ToolLock::OnCreate() {
  if (auto* item = object().GetComponent<PlayObj>()) playObj = item->HandleAs<PlayObj>();
}

void ToolLock::InitItemLock(const engine::Handle<PlayObj>& item) {
  recordedCalls.push_back("InitItemLock()");
  playObj = item;
}

bool ToolLock::LockActive() const {
  auto* item = playObj.get();
  return item && (item->lockedWithAd || item->lockedWithCoins > 0 || item->lockedWithLevel > 0);
}

bool ToolLock::IsLocked() const {
  auto* item = playObj.get();
  if (!item) return false;
  if (item->lockedWithAd || item->lockedWithCoins > 0) return true;
  const int level = LevelUpSystem::instance ? LevelUpSystem::instance->currentLevel : 0;
  return item->lockedWithLevel > 0 && level < item->lockedWithLevel;
}

bool ToolLock::TryRemoveLock() {
  recordedCalls.push_back("TryRemoveLock()");
  return false;
}

void ToolLock::RemoveLock(bool animate) {
  recordedCalls.push_back(std::string("RemoveLock(") + (animate ? "true" : "false") + ")");
}

bool ToolLock::IsEnaughCoins() const {
  auto* item = playObj.get();
  return CoinSystem::instance && item && CoinSystem::instance->IsEnaughCoins(item->lockedWithCoins);
}

}  // namespace Vantor
