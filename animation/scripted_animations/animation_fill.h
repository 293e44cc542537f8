#pragma once

#include "animation/scripted_animations/scripted_animation.h"
#include "engine/render/sprite_renderer.h"

namespace Kestrova::ScriptedAnimations {

// Fills the object's sprite along the progress through its MaskedObject (added when missing).
// Keyword "fill".
class Animation_fill : public ScriptedAnimation {
  ENGINE_CLASS(Animation_fill, ScriptedAnimation)

 public:
  Animation_fill() { m_speedModifier = 6; }
  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_fill>(); }
  void SetInitValues() override;
  void PlayCurrentFrame(float deltaTime) override;

 private:
  engine::Handle<engine::SpriteRenderer> m_spriteRenderer;
};

}  // namespace Kestrova::ScriptedAnimations
