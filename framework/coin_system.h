#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/prefab.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine.h"
#include "engine/text/text_mesh.h"

namespace Vantor {

class PopupGetCoins;

// The coin counter of the running game. Every change of the total is stored at once under "coins";
// the coin that flies to the counter, its pulse and the added amount only animate the counter.
// Pressing the counter offers the get-coins popup.
class CoinSystem : public engine::Component, public engine::ColliderPointerListener {
  ENGINE_CLASS(CoinSystem, engine::Component)

 public:
  static constexpr const char* COINS_KEY = "coins";
  static constexpr const char* GET_COINS_POPUP_NAME = "gui_get_coins";

  static engine::Handle<CoinSystem> instance;
  // Coins earned (positive additions only) since the map queue last reset it.
  static float totalEarnedCoinsInBranch;

  // Scene data.
  std::shared_ptr<engine::Prefab> coinPrefab;
  engine::Handle<engine::Object> coinPos;
  float coinMoveSpeed = 10;
  engine::Handle<engine::TextMesh> currentCoinsText;
  engine::Handle<engine::TextMesh> addedCoinsText;

  engine::Handle<engine::AudioSource> audioSource;
  engine::Handle<PopupGetCoins> getCoinsPopup;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  int currentCoins = 0;

  static void Describe(engine::ComponentBuilder<CoinSystem>& d) {
    d.Field("coinPrefab", &CoinSystem::coinPrefab)
        .Field("coinPos", &CoinSystem::coinPos)
        .Field("coinMoveSpeed", &CoinSystem::coinMoveSpeed)
        .Field("currentCoinsText", &CoinSystem::currentCoinsText)
        .Field("addedCoinsText", &CoinSystem::addedCoinsText);
  }

  int Coins() const { return currentCoins; }
  // Sets the in-memory total (not stored); the stored total is then no longer read.
  void SetCoins(int value) {
    currentCoins = value;
    loaded_ = true;
  }

  // Adds `value` (negative to subtract), stores the total at once and flies a coin from `beginPos`;
  // the zero vector stands for the counter's landing point.
  void AddCoins(int value, const engine::Vector3& beginPos);
  // Pays at once (stored) when the total allows it.
  bool TryPayingCoins(int value);
  bool IsEnaughCoins(int price) const { return currentCoins >= price; }
  void ShowGetCoinsPopup();

  // The bar's standard place: under the middle of the screen's top edge, y 3.5, z -9.01.
  static engine::Vector3 CoinSystemPosition();

  void OnColliderPressed() override;

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnRemoved() override;

 private:
  // The stored total is read once, at the first frame or at the first change before it.
  void EnsureLoaded();
  void ShowTotal();
  engine::Routine FlyIn(engine::Handle<engine::Object> coin);
  engine::Routine AddedAmount();

  bool loaded_ = false;
};

}  // namespace Vantor
