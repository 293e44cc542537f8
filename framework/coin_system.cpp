/*
 * Keeps the coin total in memory and in SavedData and shows each change on screen. AddCoins stores
 * the new total first and then spawns a coin, which FlyIn moves to coinPos; the counter text
 * catches up only at the landing, when AddedAmount and LandingPulse start. TryPayingCoins has no
 * flight and refreshes the text at once. Both load the stored total on demand, so they work even
 * before the first frame.
 */
#include "framework/coin_system.h"

#include <cmath>

#include "ads/ad_services.h"
#include "core/saved_data.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/screen.h"
#include "framework/audio_player.h"
#include "framework/audio_player_sounds.h"
#include "framework/game_manager.h"
#include "framework/landing_pulse.h"
#include "framework/play_obj.h"
#include "framework/play_obj_roles.h"
#include "framework/popup_get_coins.h"
#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(CoinSystem);

engine::Handle<CoinSystem> CoinSystem::instance;
float CoinSystem::totalEarnedCoinsInBranch = 0;

namespace {
using Kestrova::SavedData;
// Alpha starts at 0 in both colours because AddedAmount fades the text in from fully transparent.
const engine::Color kGreen(0, 0.65f, 0, 0);
const engine::Color kRed(0.65f, 0, 0, 0);
}  // namespace

void CoinSystem::OnCreate() {
  // The first counter stays the shared one. A later one removes its whole object and returns
  // before touching the handle.
  if (instance) {
    engine::RemoveImmediate(&object());
    return;
  }
  instance = HandleAs<CoinSystem>();
}

void CoinSystem::OnFirstFrame() {
  if (addedCoinsText) addedCoinsText->color = engine::Color(1, 1, 1, 0);
  EnsureLoaded();
  ShowTotal();
  audioSource = object().AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
  object().AddComponent<engine::BoxCollider2D>();
  if (auto* sprite = object().GetComponent<engine::SpriteRenderer>()) spriteRenderer = sprite->HandleAs<engine::SpriteRenderer>();
}

void CoinSystem::OnRemoved() {
  // The comparison matters when a duplicate is removed: without it, that removal would clear the
  // handle to the counter still in use.
  if (instance.get() == this) instance.reset();
}

// Reads storage once, at the first frame, addition or payment, whichever comes first; with nothing
// stored the total is 0.
void CoinSystem::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  currentCoins = SavedData::GetInt(COINS_KEY, 0);
}

void CoinSystem::ShowTotal() {
  if (currentCoinsText) currentCoinsText->text = std::to_string(currentCoins);
}

void CoinSystem::AddCoins(int value, const engine::Vector3& beginPos) {
  if (value == 0) return;
  EnsureLoaded();
  // Subtractions leave the branch total alone: adding 10 and then -4 moves the coin total by 6 but
  // the branch total by 10.
  if (value > 0) totalEarnedCoinsInBranch += static_cast<float>(value);
  currentCoins += value;
  // Stored now: the coin below only animates the counter, so quitting during its flight loses nothing.
  SavedData::SetInt(COINS_KEY, currentCoins);

  engine::Vector3 start = beginPos;
  if (start == engine::Vector3(0, 0, 0) && coinPos) start = coinPos->transform().position();
  if (addedCoinsText) addedCoinsText->text = std::to_string(value);
  if (!coinPrefab) return;
  auto coin = engine::Instantiate(*coinPrefab, start, engine::Quaternion::Identity(), &object());
  if (!coin) return;
  if (coinPos) {
    const engine::Vector3 p = coin->transform().position();
    // The z of coinPos is added to the coin's own z rather than replacing it: a coin at z -1 with
    // coinPos at z -9 ends at -10.
    coin->transform().SetPosition(engine::Vector3(p.x, p.y, p.z + coinPos->transform().position().z));
  }
  if (GameManager::instance && GameManager::instance->coinsEnabled) StartRoutine(FlyIn(coin));
}

engine::Routine CoinSystem::FlyIn(engine::Handle<engine::Object> coin) {
  for (;;) {
    // Both handles are tested again each frame, since the coin or its target can be removed while
    // the routine waits.
    if (!coin || !coinPos) co_return;
    if (!FlyStep(*coin, coinPos->transform().position(), coinMoveSpeed)) break;
    co_await engine::WaitFrame{};
  }
  ShowTotal();
  StartRoutine(AddedAmount());
  // The callback captures the handle, not a pointer, so a coin that is already gone when it runs
  // is skipped.
  StartRoutine(LandingPulse(coin, coinPos->transform().position(), [coin] {
    if (coin) engine::Remove(coin.get());
  }));
}

engine::Routine CoinSystem::AddedAmount() {
  if (!addedCoinsText) co_return;
  if (currentCoinsText) currentCoinsText->color = engine::Color(0, 0, 0, 0.5f);
  addedCoinsText->transform().SetLocalScale(engine::Vector3(1, 1, 1));
  // The sign comes from the text AddCoins wrote: "-5" turns red and stays silent, "5" turns green
  // and plays the sound.
  const bool negative = !addedCoinsText->text.empty() && addedCoinsText->text[0] == '-';
  engine::Color color = negative ? kRed : kGreen;
  addedCoinsText->color = color;
  if (!negative && AudioPlayerSounds::instance)
    AudioPlayer::PlayAudioClip(AudioPlayerSounds::instance->vantorCompleted, audioSource.get(), 1, false, false);
  bool fadingIn = true;
  engine::Vector3 scale(1, 1, 1);
  // The scale grows by 1 per second from 1 to 2, so the loop lasts about a second. For a gain,
  // alpha rises by 2 per second, reaches 0.9 after about 0.45 seconds and then falls at the same
  // rate.
  while (addedCoinsText && addedCoinsText->transform().localScale().x < 2) {
    const float dt = engine::GetTime().deltaTime;
    color.a += fadingIn ? 2 * dt : -2 * dt;
    if (fadingIn && (negative ? color.a <= 0.1f : color.a >= 0.9f)) fadingIn = false;
    addedCoinsText->color = color;
    addedCoinsText->transform().SetLocalScale(scale);
    scale = scale + engine::Vector3(dt, dt, dt);
    co_await engine::WaitFrame{};
  }
  // Undoes the half-transparent dimming set before the loop. It stands outside the loop so that
  // the counter recovers even if the added text disappears midway.
  if (currentCoinsText) currentCoinsText->color = engine::Color(0, 0, 0, 1);
  if (addedCoinsText) addedCoinsText->color = engine::Color(0, 0, 0, 0);
}

// A price equal to the total is accepted: 50 coins pay 50 and leave 0. A refusal changes neither
// the total nor the storage.
bool CoinSystem::TryPayingCoins(int value) {
  EnsureLoaded();
  if (currentCoins < value) return false;
  currentCoins -= value;
  ShowTotal();
  SavedData::SetInt(COINS_KEY, currentCoins);
  return true;
}

void CoinSystem::ShowGetCoinsPopup() {
  if (auto* camera = engine::Camera::main()) {
    for (const Template* t : camera->object().GetComponents<Template>())
      if (const TemplateKind* kind = TemplateKind::Of(t); kind && kind->KeepsGetCoinsPopupClosed()) return;
  }
  if (Kestrova::Ads::AdServices::state() == Kestrova::Ads::AdServices::STATE_DISABLED) return;
  // The popup is looked up by name and then cached; a handle that has gone empty leads to a new
  // search.
  if (!getCoinsPopup) {
    engine::Object* holder = engine::Object::Find(GET_COINS_POPUP_NAME);
    auto* popup = holder ? holder->GetComponent<PopupGetCoins>() : nullptr;
    if (!popup) return;
    getCoinsPopup = popup->HandleAs<PopupGetCoins>();
  }
  getCoinsPopup->PlayAnimation("get_coins_show");
  if (getCoinsPopup->btnWatchAd) getCoinsPopup->btnWatchAd->SetActive(true);
  getCoinsPopup->isActive = true;
  // Input is blocked only after the popup has been found, so the early returns above leave the
  // play objects and list cells touchable.
  auto& engine = engine::Engine::Current();
  for (auto* item : engine.FindComponentsOfType<PlayObj>()) item->inputAllowed = false;
  for (auto* cell : engine.FindComponentsOfType<ItemListCell>()) cell->EnableTouches(false);
}

engine::Vector3 CoinSystem::CoinSystemPosition() {
  auto& screen = engine::Engine::Current().screen();
  float x = 0;
  // A width of 1080 gives screen x 540, converted to world space; without a main camera x stays 0.
  if (auto* camera = engine::Camera::main())
    x = camera->ScreenToWorldPoint(engine::Vector3(static_cast<float>(screen.width / 2), 0, 0)).x;
  return engine::Vector3(x, 3.5f, -9.01f);
}

void CoinSystem::OnColliderPressed() {
  if (spriteRenderer && spriteRenderer->enabled()) ShowGetCoinsPopup();
}

void CoinSystem::ResetForTests() {
  instance.reset();
  totalEarnedCoinsInBranch = 0;
}

// Both statics outlive any single counter, so they are cleared at startup instead of carrying
// over.
ENGINE_ON_STARTUP_RESET(&CoinSystem::ResetForTests);

}  // namespace Vantor
