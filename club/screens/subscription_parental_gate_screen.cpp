/*
 * Collects a birth year digit by digit, turns it into an age and reports once whether that age is
 * within the allowed range. Open stores the caller's callback in a static before the scene loads,
 * since the screen component does not exist yet. The number and delete buttons edit inputYear and
 * redraw it, and the last digit triggers the decision without a confirm button. Each outcome goes
 * through Complete, which empties the callback, and then Close, which fades the screen out.
 */
#include "club/screens/subscription_parental_gate_screen.h"

#include <cctype>

#include "club/config/subscription_firebase_analytics.h"
#include "club/screens/parental_gate_input_display_controller.h"
#include "club/screens/subscription_manager.h"
#include "club/screens/subscription_sound_manager.h"
#include "core/app_config.h"
#include "core/system_utils.h"
#include "engine/clock.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/scene_manager.h"

namespace Kestrova::Subscription::ParentalGateAge {

ENGINE_REGISTER_COMPONENT(SubscriptionParentalGateScreen);

using Config::SubscriptionFirebaseAnalytics;
using Scenes = SubscriptionManager::SubscriptionManager;

SubscriptionParentalGateScreen::Completion SubscriptionParentalGateScreen::parentalGateComplete;
ENGINE_ON_STARTUP_RESET([] { SubscriptionParentalGateScreen::parentalGateComplete = nullptr; });

namespace {

// Empty text counts as blank. The characters are read as unsigned because std::isspace is
// undefined for negative values other than EOF.
bool Blank(const std::string& text) {
  for (unsigned char c : text)
    if (!std::isspace(c)) return false;
  return true;
}

}  // namespace

void SubscriptionParentalGateScreen::Describe(engine::ComponentBuilder<SubscriptionParentalGateScreen>& d) {
  d.Field("inputDisplayController", &SubscriptionParentalGateScreen::inputDisplayController)
      .Field("minimumAge", &SubscriptionParentalGateScreen::minimumAge)
      .Field("maximumAge", &SubscriptionParentalGateScreen::maximumAge)
      .Method("NumberButtonClicked", &SubscriptionParentalGateScreen::NumberButtonClicked)
      .Method("DeleteButtonClicked", &SubscriptionParentalGateScreen::DeleteButtonClicked)
      .Method("Close", &SubscriptionParentalGateScreen::Close);
}

void SubscriptionParentalGateScreen::Open(Completion _on_completed) {
  // If the gate is already loaded, the new callback is dropped without being called and the first
  // caller's stays in place.
  if (Scenes::ParentalGateSceneOpened()) return;
  parentalGateComplete = std::move(_on_completed);
  LoadOver(Scenes::PARENTAL_GATE_SCENE());
}

std::string SubscriptionParentalGateScreen::SceneName() const { return Scenes::PARENTAL_GATE_SCENE(); }

void SubscriptionParentalGateScreen::OnCreate() {
  ClubSceneScreen::OnCreate();
  // The year comes from the app information when that has a date, and from the engine's clock
  // otherwise.
  if (AppConfig::info && !Blank(AppConfig::info->updated_readable))
    currentYear = SystemUtils::DateTimeParse(AppConfig::info->updated_readable).Year();
  else
    currentYear = engine::Engine::Current().clock().Now().Year();
  inputYear.clear();
  Display();
}

// Drops a callback that is still waiting without calling it, so it cannot be run by a gate opened
// later.
void SubscriptionParentalGateScreen::OnRemoved() { parentalGateComplete = nullptr; }

void SubscriptionParentalGateScreen::Complete(bool passed) {
  // The static is emptied before the call, so a second Complete does nothing and the callback is
  // free to open the gate again.
  Completion callback = std::move(parentalGateComplete);
  parentalGateComplete = nullptr;
  if (callback) callback(passed);
}

void SubscriptionParentalGateScreen::Display() {
  if (UI::ParentalGateInputDisplayController* display = inputDisplayController.get()) display->DisplayInput(inputYear);
}

void SubscriptionParentalGateScreen::NumberButtonClicked(int number) {
  // Digits beyond the full length are ignored, for instance while the screen is fading out after a
  // decision.
  if (inputYear.size() >= kDigits) return;
  inputYear += std::to_string(number);
  Display();
  if (inputYear.size() != kDigits) return;
  // Only years are compared: 1990 entered in 2024 gives 34, even if the birthday is still to come.
  // Both age limits are inclusive.
  const int age = currentYear - std::stoi(inputYear);
  if (age >= minimumAge && age <= maximumAge) {
    SubscriptionFirebaseAnalytics::ParentalGateSuccess();
    // Must come before Close, which reports false to any callback still waiting.
    Complete(true);
    Close();
    return;
  }
  SubscriptionFirebaseAnalytics::ParentalGateFailed();
  UI::SubscriptionSoundManager::PlaySound(UI::SubscriptionSound::Wrong);
  Complete(false);
  Close();
  // A failed gate takes the club screen under it away at once.
  auto& scenes = engine::Engine::Current().scenes();
  // The gate can also be opened with no club screen under it, as the login button does, so the
  // scene is looked up before it is unloaded.
  if (scenes.GetSceneByName(Scenes::SUBSCRIPTION_SCENE_NAME()))
    scenes.UnloadSceneAsync(Scenes::SUBSCRIPTION_SCENE_NAME());
}

void SubscriptionParentalGateScreen::DeleteButtonClicked() {
  if (inputYear.empty()) return;
  inputYear.pop_back();
  Display();
}

void SubscriptionParentalGateScreen::Close() {
  // Leaving without a decision counts as not passed. After a decision the callback is already
  // empty, so this has no effect.
  Complete(false);
  FadeOutAndUnload();
}

}  // namespace Kestrova::Subscription::ParentalGateAge
