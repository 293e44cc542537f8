#pragma once

#include "animation/masked_object.h"
#include "animation/scripted_animations/scripted_animation.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace Kestrova::ScriptedAnimations {

// Reveals the object's sprite along the progress through a MaskedObject that it adds at the start and, at
// the end, fills completely and removes again, giving the sprite its own material back.
// Keyword "slide_masked".
class Animation_slide_masked : public ScriptedAnimation {
  ENGINE_CLASS(Animation_slide_masked, ScriptedAnimation)

 public:
  Animation_slide_masked() { m_speedModifier = 2; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_slide_masked>(); }
  void SetInitValues() override;
  void SetStartValues() override;
  void PlayCurrentFrame(float deltaTime) override;
  void SetEndValues() override;

 private:
  engine::Handle<MaskedObject> m_maskedObject;
  engine::Handle<engine::SpriteRenderer> m_spriteRenderer;
  std::shared_ptr<engine::Material> startingMaterial;
};

}  // namespace Kestrova::ScriptedAnimations
