/*
 * Drives a mask on the sprite from the progress. SetInitValues remembers the sprite and its shared
 * material, SetStartValues finds or adds the MaskedObject, and SetEndValues restores the material.
 * Without a sprite renderer no MaskedObject is added.
 */
#include "animation/scripted_animations/animation_slide_masked.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_slide_masked, "Kestrova.ScriptedAnimations.Animation_slide_masked");

void Animation_slide_masked::SetInitValues() {
  auto* sprite = dynamic_cast<engine::SpriteRenderer*>(mainRenderer());
  if (!sprite) {
    engine::Engine::Current().log().Warning("Animation_slide_masked::SetInitValues - the object has no sprite renderer");
    return;
  }
  m_spriteRenderer = sprite->HandleAs<engine::SpriteRenderer>();
  startingMaterial = sprite->sharedMaterial();
}

void Animation_slide_masked::SetStartValues() {
  if (auto* sprite = m_spriteRenderer.get()) {
    engine::Object& owner = sprite->object();
    auto* masked = owner.GetComponent<MaskedObject>();
    if (!masked) masked = owner.AddComponent<MaskedObject>();
    m_maskedObject = masked->HandleAs<MaskedObject>();
  }
  frame().SetMask(0);
}

void Animation_slide_masked::PlayCurrentFrame(float) { frame().SetMask(frame().real()); }

void Animation_slide_masked::SetEndValues() {
  auto* sprite = m_spriteRenderer.get();
  if (!sprite) return;
  auto* masked = sprite->object().GetComponent<MaskedObject>();
  // StartPlayback stops first, so this also runs before anything was masked, and it can run twice
  // at the end; with no MaskedObject attached the material must stay untouched.
  if (!masked) return;
  if (auto* kept = m_maskedObject.get()) kept->SetRect(1);
  sprite->SetMaterial(startingMaterial);
  // Removed at once: a playback restarted in the same frame adds a fresh one at its start.
  engine::RemoveImmediate(masked);
}

}  // namespace Kestrova::ScriptedAnimations
