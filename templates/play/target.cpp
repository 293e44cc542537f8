#include "templates/play/target.h"

#include "engine/component_registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Target);

void Target::OnCreate() {
  // The spot itself is never drawn in play; with a sprite it stays pickable as a clear white.
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    sprite->color = engine::Color(1, 1, 1, 0);
  } else if (auto* mesh = GetComponent<engine::Renderer>()) {
    mesh->SetEnabled(false);
  }
}

void Target::TakeSpot() {
  if (targetAcceptsMultipleObjects) return;
  spotTaken = true;
  _rewardGiven = true;
  if (auto* lines = targetLines.get()) lines->SetActive(false);
}

void Target::FinishSnapping() {
  _finishedSnapping = true;
  if (snapsAwaited > 0) --snapsAwaited;
}

void Target::FreeSpot() {
  _finishedSnapping = false;
  snapsAwaited = 0;
  spotTaken = false;
  if (auto* lines = targetLines.get()) lines->SetActive(true);
}

}  // namespace Vantor
