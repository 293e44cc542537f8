/*
 * Loads the next scene in the background and decides frame by frame when it may appear. The
 * Loading routine writes progressValue and timer; OnFrame reads them to ease the bar and to choose
 * between showing it and going on. Every path ends in OnProgressBarDone, which releases the held
 * activation.
 */
#include "framework/loader.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Loader);

void Loader::OnCreate() {
  if (auto* bar = progressBar.get()) {
    bar->Step();
    bar->SetValue(progressValue);
  }
  if (auto* holder = progressBarHolder.get()) holder->SetActive(false);
  StartRoutine(Loading());
}

engine::Routine Loader::Loading() {
  co_await engine::WaitFrame{};
  auto& scenes = engine::Engine::Current().scenes();
  asyncOperation = sceneToLoad.empty() ? scenes.LoadSceneAsync(1) : scenes.LoadSceneAsync(sceneToLoad);
  if (!asyncOperation) co_return;
  asyncOperation->SetAllowSceneActivation(false);
  while (!asyncOperation->isDone()) {
    const float progress = asyncOperation->progress();
    progressValue = std::clamp(progress / 0.9f, 0.0f, 1.0f);
    // Restarting the timer keeps the easing in OnFrame slow while loading; from 0.9 on it runs
    // freely, so the bar closes on 1 within about a second.
    if (progress < 0.9f) timer = 0;
    else progressValue = 1;
    co_await engine::WaitFrame{};
  }
}

void Loader::OnFrame() {
  engine::Object* holder = progressBarHolder.get();
  const bool barShown = holder && holder->activeSelf();
  if (engine::Animator* logo = animator.get()) {
    // Once the holder is visible this branch stays out, and the bar's done callback takes over.
    if (logo->currentStateName() != animName && !barShown) {
      if (progressValue < 1) ShowLoader();
      else OnProgressBarDone();
    }
  } else if (progressValue >= 1 && !barShown) {
    // No logo to wait for: the scene goes on once it is loaded.
    OnProgressBarDone();
  }
  if (asyncOperation) {
    timer += engine::Engine::Current().time().deltaTime;
    if (auto* bar = progressBar.get()) {
      const float t = std::clamp(timer, 0.0f, 1.0f);
      // Moves the bar by the share t of the remaining gap: from 0.4 towards 1 with t at 0.5 it
      // goes to 0.7.
      bar->SetValue(std::clamp(bar->Value() + (progressValue - bar->Value()) * t, 0.0f, 1.0f));
    }
  }
}

void Loader::ShowLoader() {
  if (auto* holder = progressBarHolder.get()) holder->SetActive(true);
  if (auto* bar = progressBar.get()) {
    bar->SetValue(progressValue);
    bar->OnChange([this](float value) { OnProgressBarChange(value); });
    bar->OnDone([this] { OnProgressBarDone(); });
  }
}

void Loader::OnProgressBarChange(float) {}

void Loader::OnProgressBarDone() {
  // There is no operation until Loading has run past its first wait.
  if (asyncOperation) asyncOperation->SetAllowSceneActivation(true);
}

}  // namespace Vantor
