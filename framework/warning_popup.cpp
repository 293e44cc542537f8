/*
 * Shows and closes a warning by playing one of two animator states, either on a given popup or on
 * the one found in the scene.
 */
#include "framework/warning_popup.h"

#include "engine/component_registry.h"
#include "engine/engine.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(WarningPopup);

namespace {
constexpr int kTextSortingOrder = 10;
constexpr const char* kTextSortingLayer = "UI";
}  // namespace

void WarningPopup::OnFirstFrame() {
  if (auto* text = textMesh.get()) {
    text->sortingOrder = kTextSortingOrder;
    text->sortingLayerName = kTextSortingLayer;
  }
}

void WarningPopup::ShowWarning(bool show) {
  if (auto* anim = animator.get()) anim->Play(show ? SHOW_STATE : CLOSE_STATE);
}

WarningPopup* WarningPopup::InScene() { return engine::Engine::Current().FindComponentOfType<WarningPopup>(); }

bool WarningPopup::ShowInScene() {
  WarningPopup* popup = InScene();
  // The result tells only whether a popup was found: one without an animator still returns true,
  // though ShowWarning plays nothing.
  if (!popup) return false;
  popup->ShowWarning(true);
  return true;
}

void WarningPopup::OnColliderPressed() {
  if (auto* anim = animator.get()) anim->Stop();
  ShowWarning(false);
}

}  // namespace Vantor
