/*
 * Gathers the coin, level and timer bars under one container and sets them in a row. Init finds
 * the bars, records the enabled systems in state, counts the bars to place and then positions them
 * in that order. A scene listener, held from creation to removal, brings the container back to x 0
 * after a load that isn't additive.
 */
#include "framework/bars_container.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"
#include "framework/level_up_system.h"
#include "framework/sprite_progress_bar.h"
#include "framework/timer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(BarsContainer);

namespace {
template <typename T>
engine::Handle<T> FirstOf() {
  T* found = engine::Engine::Current().FindComponentOfType<T>();
  return found ? found->template HandleAs<T>() : engine::Handle<T>();
}

void PlaceBar(engine::Object& bar, engine::Object& container, float x) {
  // Parented first, so that the local position is measured from the container.
  bar.transform().SetParent(&container.transform());
  bar.transform().SetLocalPosition(engine::Vector3(x, 0, 0));
}
}  // namespace

void BarsContainer::OnCreate() {
  sceneLoadedListener_ = engine::GetScenes().AddSceneLoadedListener([this](engine::Scene&, engine::LoadSceneMode mode) {
    if (mode == engine::LoadSceneMode::Additive) return;
    const engine::Vector3 p = object().transform().position();
    object().transform().SetPosition(engine::Vector3(0, p.y, p.z));
  });
}

void BarsContainer::OnRemoved() {
  if (sceneLoadedListener_ >= 0) engine::GetScenes().RemoveSceneLoadedListener(sceneLoadedListener_);
  // A negative value means no listener is registered, so a second call removes nothing.
  sceneLoadedListener_ = -1;
}

void BarsContainer::Init() {
  coinsBar = FirstOf<CoinSystem>();
  progressBar = FirstOf<LevelUpSystem>();
  spriteTimerBar = FirstOf<SpriteProgressBar>();
  timerBar = FirstOf<Timer>();
  object().transform().SetPosition(engine::Vector3(0, 3.5f, -9.01f));

  state = DISABLED;
  int n = 0;
  // Without a manager state stays DISABLED, so no bar is placed and the container isn't kept
  // across loads.
  const GameManager* manager = GameManager::instance.get();
  if (manager && manager->coinsEnabled) {
    state |= COINS_ENABLED;
    // The state bit follows the manager's setting alone, but only a bar that was found takes a
    // place in the row.
    if (coinsBar) ++n;
  }
  if (manager && manager->levelUpEnabled) {
    state |= LEVEL_UP_ENABLED;
    if (progressBar) ++n;
  }
  if (manager && manager->timerEnabled) {
    state |= TIMER_ENABLED;
    // Both timer kinds share one place; the sprite bar wins below when both exist.
    if (spriteTimerBar || timerBar) ++n;
  }

  // A single bar sits at 0. Two start at -barOffset, and the step of twice barOffset puts the
  // second at +barOffset.
  float x = n < 2 ? 0.0f : -barOffset * static_cast<float>(n) * 0.5f;
  if ((state & COINS_ENABLED) && coinsBar) {
    PlaceBar(coinsBar->object(), object(), x);
    x += 2 * barOffset;
  }
  if ((state & LEVEL_UP_ENABLED) && progressBar) {
    PlaceBar(progressBar->object(), object(), x);
    x += 2 * barOffset;
  }
  if (state & TIMER_ENABLED) {
    if (spriteTimerBar) {
      PlaceBar(spriteTimerBar->object(), object(), x);
    } else if (timerBar) {
      PlaceBar(timerBar->object(), object(), x);
    }
  }

  // One enabled system is enough, even when its bar was not found.
  if (state != DISABLED) engine::KeepAcrossLoads(&object());
}

}  // namespace Vantor
