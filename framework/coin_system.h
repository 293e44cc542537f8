#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"

namespace Vantor {

// The coin counter of the running game. So far it keeps the total and the branch total and records the
// calls it receives; the flying coin, the texts, the stored total and the get-coins popup join it with
// the coins themselves.
class CoinSystem : public engine::Component {
  ENGINE_CLASS(CoinSystem, engine::Component)

 public:
  static engine::Handle<CoinSystem> instance;
  // Coins earned (positive additions only) since the map queue last reset it.
  static float totalEarnedCoinsInBranch;

  float coinMoveSpeed = 10;
  int currentCoins = 0;

  // "AddCoins(value)", "TryPayingCoins(value)", "ShowGetCoinsPopup()", oldest first.
  std::vector<std::string> recordedCalls;

  static void Describe(engine::ComponentBuilder<CoinSystem>& d) { d.Field("coinMoveSpeed", &CoinSystem::coinMoveSpeed); }

  int Coins() const { return currentCoins; }
  void SetCoins(int value) { currentCoins = value; }

  // Adds `value` (negative to subtract); the zero vector stands for the counter's landing point.
  void AddCoins(int value, const engine::Vector3& beginPos);
  // Pays at once when the total allows it.
  bool TryPayingCoins(int value);
  bool IsEnaughCoins(int price) const { return currentCoins >= price; }
  void ShowGetCoinsPopup();

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnRemoved() override;
};

}  // namespace Vantor
