/*
 * Grows a coin by wall-clock time and pays it out when pressed. OnFrame turns the minutes since
 * timeToWaitFrom into a fraction that scales the coin and its bar, and opens the colliders once it
 * reaches 1. A press saves a new start time, pays through CoinSystem and, if there is a click
 * animation, leaves the restart of growth to OnFrame when that animation ends. Because the start
 * time is saved, growth continues while the game is closed.
 */
#include "framework/coin_tree_coin.h"

#include <algorithm>
#include <charconv>

#include "core/saved_data.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite.h"
#include "framework/coin_system.h"
#include "framework/play_obj.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(CoinTreeCoin);

namespace {
engine::Clock& Clock() { return engine::Engine::Current().clock(); }
}  // namespace

std::string CoinTreeCoin::TimeText(const engine::DateTime& local) {
  return std::to_string(local.ToBinary(Clock().LocalOffsetTicks()));
}

engine::DateTime CoinTreeCoin::ParseTimeText(const std::string& text) {
  std::int64_t packed = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), packed);
  // The whole text must be a number: "12x" parses as 12 but leaves the x unread, so it is
  // rejected. Zero then stands for a date so old that the coin is ripe.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) packed = 0;
  return engine::DateTime::FromBinary(packed, Clock().LocalOffsetTicks());
}

// Coins whose sprites have the same name share one stored time; without a sprite the key is the
// bare prefix.
std::string CoinTreeCoin::StorageKey() const {
  auto* own = object().GetComponent<engine::SpriteRenderer>();
  return std::string(TIME_KEY_PREFIX) + (own && own->sprite ? own->sprite->name : std::string());
}

void CoinTreeCoin::SetProgressBar(engine::Object& bar) {
  if (bar.children().empty()) return;
  if (auto* sprite = bar.children().front()->GetComponent<engine::SpriteRenderer>())
    progressbarSprite = sprite->HandleAs<engine::SpriteRenderer>();
}

void CoinTreeCoin::EnableColliders(bool enable) {
  for (auto* collider : object().GetComponents<engine::Collider2D>()) collider->SetEnabled(enable);
}

double CoinTreeCoin::MinutesWaited() const { return Clock().Now().SecondsSince(timeToWaitFrom) / 60.0; }

void CoinTreeCoin::OnFirstFrame() {
  object().AddComponent<engine::PolygonCollider2D>();
  // Size and position are captured before any growth is applied. OnFrame multiplies these
  // originals; scaling the current size instead would compound from frame to frame.
  startingScale = object().transform().localScale();
  if (progressbarSprite) startingSpriteSize = progressbarSprite->size.x;
  startingPosition = object().transform().position();
  if (auto* item = object().GetComponent<PlayObj>()) playObj = item->HandleAs<PlayObj>();
  timeToWaitFrom = ParseTimeText(Kestrova::SavedData::GetString(StorageKey(), "0"));
  if (progressbarSprite && progressbarSprite->object().parent())
    progressBarObj = progressbarSprite->object().parent()->handle();
  EnableColliders(false);
}

void CoinTreeCoin::OnFrame() {
  // A wait of 0 or less counts as ripe and avoids the division. With a wait of 10 minutes and 4
  // elapsed, p is 0.4; a clock set back gives a negative time, clamped to 0.
  const float p = waitToComplete > 0 ? std::clamp(static_cast<float>(MinutesWaited() / waitToComplete), 0.0f, 1.0f)
                                     : 1.0f;
  if (p >= 1) {
    completed = true;
    if (progressBarObj) progressBarObj->SetActive(false);
    EnableColliders(true);
  }
  PlayObj* item = playObj.get();
  // Read once, before StopSlotAnimation below can change the answer, so both uses in this frame
  // agree.
  const bool clickDone = ClickAnimationEnded();
  // After a press, completed stays true while the click animation plays, which keeps growth from
  // overwriting the scale. Once it clears, scaling resumes on the next frame.
  if (!completed) {
    if (item) item->SetScale(startingScale * p);
    if (progressbarSprite) progressbarSprite->size = engine::Vector2(startingSpriteSize * p, progressbarSprite->size.y);
  } else if (clickDone) {
    completed = false;
    if (progressBarObj) progressBarObj->SetActive(true);
  }
  if (clickDone) {
    if (item) {
      item->StopSlotAnimation(PlayObj::Event::CLICK);
      item->SetPosition(startingPosition);
    }
    EnableColliders(false);
  }
}

bool CoinTreeCoin::HasClickAnimation() {
  PlayObj* item = playObj.get();
  return item && item->HasAnimationSlot(PlayObj::Event::CLICK);
}

// Without a click animation none is running, so none has ended: a ripe coin stays ripe and
// collectable until it is collected.
bool CoinTreeCoin::ClickAnimationEnded() {
  PlayObj* item = playObj.get();
  // HasClickAnimation is false for an empty handle, so it must come first to protect the use of
  // item.
  return HasClickAnimation() && item->AnimationSlotCompletedPercentage(PlayObj::Event::CLICK) >= 100;
}

void CoinTreeCoin::OnColliderPressed() {
  // The press below resets the start time, so with a positive wait a second press during the click
  // animation is refused here and pays nothing.
  if (MinutesWaited() <= waitToComplete) return;
  object().transform().SetLocalScale(engine::Vector3(0, 0, 0));
  timeToWaitFrom = Clock().Now();
  Kestrova::SavedData::SetString(StorageKey(), TimeText(timeToWaitFrom));
  if (CoinSystem::instance) CoinSystem::instance->AddCoins(coinsToAdd, object().transform().position());
  // A coin without a click animation has nothing to wait for: it starts regrowing at once.
  if (!HasClickAnimation()) {
    completed = false;
    if (progressBarObj) progressBarObj->SetActive(true);
    EnableColliders(false);
  }
  if (clickSound) {
    // The sound plays at the main camera, or at the world origin when there is none.
    engine::Vector3 at(0, 0, 0);
    if (auto* camera = engine::Camera::main()) at = camera->object().transform().position();
    engine::AudioSource::PlayClipAtPoint(clickSound, at, clickSoundVolume);
  }
}

}  // namespace Vantor
