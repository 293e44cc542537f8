/*
 * Hands the progress on as the mask value, after initialisation has made sure that the renderer's
 * object carries a MaskedObject.
 */
#include "animation/scripted_animations/animation_fill.h"

#include "animation/masked_object.h"
#include "engine/object.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_fill, "Kestrova.ScriptedAnimations.Animation_fill");

void Animation_fill::SetInitValues() {
  engine::Renderer* renderer = mainRenderer();
  if (!renderer) return;
  if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(renderer))
    m_spriteRenderer = sprite->HandleAs<engine::SpriteRenderer>();
  engine::Object& owner = renderer->object();
  // A MaskedObject already present is kept, so initialising again does not add a second one.
  if (!owner.GetComponent<MaskedObject>()) owner.AddComponent<MaskedObject>();
}

void Animation_fill::PlayCurrentFrame(float) { frame().SetMask(frame().real()); }

}  // namespace Kestrova::ScriptedAnimations
