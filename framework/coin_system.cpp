#include "framework/coin_system.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(CoinSystem);

engine::Handle<CoinSystem> CoinSystem::instance;
float CoinSystem::totalEarnedCoinsInBranch = 0;

void CoinSystem::OnCreate() {
  if (!instance) instance = HandleAs<CoinSystem>();
}

void CoinSystem::OnRemoved() {
  if (instance.get() == this) instance.reset();
}

void CoinSystem::AddCoins(int value, const engine::Vector3& beginPos) {
  (void)beginPos;
  recordedCalls.push_back("AddCoins(" + std::to_string(value) + ")");
  if (value == 0) return;
  if (value > 0) totalEarnedCoinsInBranch += static_cast<float>(value);
  currentCoins += value;
}

bool CoinSystem::TryPayingCoins(int value) {
  recordedCalls.push_back("TryPayingCoins(" + std::to_string(value) + ")");
  if (currentCoins < value) return false;
  currentCoins -= value;
  return true;
}

void CoinSystem::ShowGetCoinsPopup() { recordedCalls.push_back("ShowGetCoinsPopup()"); }

void CoinSystem::ResetForTests() {
  instance.reset();
  totalEarnedCoinsInBranch = 0;
}

}  // namespace Vantor
