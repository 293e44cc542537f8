// Saved-status rules of the play object: visibility and sprites chosen at creation by the values of
// timed statuses and by the status of scenes. Rule percents are divided by 100 against status values
// of 0 to 1.

#include <cmath>
#include <string>

#include "core/saved_data.h"
#include "framework/play_obj.h"
#include "framework/scene_status_list.h"
#include "framework/status_bar_controller.h"

namespace Vantor {

namespace {

float Fraction(int percent) { return static_cast<float>(percent) / 100.0f; }

// To the nearest integer, exact halves to the even one.
int RoundHalfEven(float value) {
  const float below = std::floor(value);
  const float rest = value - below;
  if (rest > 0.5f) return static_cast<int>(below) + 1;
  if (rest < 0.5f) return static_cast<int>(below);
  const int low = static_cast<int>(below);
  return low % 2 == 0 ? low : low + 1;
}

}  // namespace

void PlayObj::TryApplyImageChangeRule(const ImageChangeRule& rule) {
  if (rule.onSceneStatus != SceneStatusList::SceneStatus::COMPLETED) return;
  if (!SceneStatusList::GetSceneStatus(rule.sceneTitle, rule.onSceneStatus)) return;
  if (auto* renderer = m_spriteRenderer.get()) renderer->sprite = rule.newImage;
}

void PlayObj::ShowHideOnStat() {
  for (const auto& rule : actionsOnStatusChange) {
    const bool above = Fraction(rule.isHigherThan) < StatusBarController::GetStatValue(rule.statusBar);
    SetVisible(rule.action == VisibilityAction::Show ? above : !above);
  }
}

void PlayObj::ChangeImageDependingOnStatusValue() {
  int threshold = -10;
  for (const auto& rule : ImageChangeWhenStatusIsHigherThan) {
    if (rule.value <= threshold) continue;
    if (StatusBarController::GetStatValue(rule.statusBar) > Fraction(rule.value))
      if (auto* renderer = m_spriteRenderer.get()) renderer->sprite = rule.image;
    threshold = rule.value;
  }
}

void PlayObj::ShowOrHideByStatus() {
  bool seenShow = false;
  bool seenHide = false;
  for (const auto& rule : showIfStatusIsOfSpecificValue) {
    const bool show = rule.action == VisibilityAction::Show;
    (show ? seenShow : seenHide) = true;
    const int percent = RoundHalfEven(StatusBarController::GetStatValue(rule.statusBar) * 100.0f);
    if (percent == rule.isEqualTo) {
      SetVisible(show);
      continue;
    }
    if (seenShow && seenHide) continue;
    // A status bar that met the value while this object was away left its verdict.
    const int verdict = Kestrova::SavedData::GetInt(objectID + "_show_hide_eq", -1);
    if (verdict != -1) {
      if (verdict == 0) SetVisible(false);
      if (verdict == 1) SetVisible(true);
      continue;
    }
    const std::string history = rule.statusBar + StatusBarController::HISTORY_INFIX +
                                StatusBarController::ValueText(Fraction(rule.isEqualTo));
    SetVisible(Kestrova::SavedData::HasKey(history) ? show : !show);
  }
}

}  // namespace Vantor
