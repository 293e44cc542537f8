/*
 * Switches an object off or on in a single step. Preheat gives it the look it has during the
 * delay, PlayCurrentFrame waits until the timeout is exactly 0, then writes the final alpha,
 * passes the matching state to SetActive and ends the cycle.
 */
#include "animation/scripted_animations/animation_hide.h"

#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/object.h"
#include "engine/render/mesh_renderer.h"
#include "framework/play_obj.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_hide, "Kestrova.ScriptedAnimations.Animation_hide");

void Animation_hide::PlayCurrentFrame(float) {
  AnimationFrame& f = frame();
  if (f.timeout != 0) return;
  f.SetAlpha(inverted() ? 1.0f : 0.0f);
  SetActive(f.alpha() == 1.0f);
  ForceFinish();
}

void Animation_hide::SetActive(bool active) {
  engine::Object* owner = m_mainTransform.get();
  if (!owner) return;
  // The object itself is not deactivated, only its children and selected components.
  for (const auto& child : owner->children()) child->SetActive(active);
  for (const auto& component : owner->components()) {
    engine::Component* c = component.get();
    // Scripted components: the system's own and the skeletal runtime's, not the engine's.
    const bool scripted = !c->IsBuiltIn() || dynamic_cast<engine::SkeletonAnimation*>(c);
    // These components stay as they are in both directions, so hiding does not disable the
    // controller that plays the animation.
    const bool kept = owner->GetComponentExact<ScriptedAnimationController>() == c ||
                      owner->GetComponentExact<Vantor::PlayObj>() == c ||
                      dynamic_cast<const KeptEnabledByHide*>(c) != nullptr;
    if ((scripted && !kept) || dynamic_cast<engine::MeshRenderer*>(c)) c->SetEnabled(active);
  }
}

void Animation_hide::Preheat() {
  CheckProgress();
  // The opposite of the final alpha: an object about to hide is still opaque, one about to show
  // starts transparent.
  frame().SetAlpha(inverted() ? 0.0f : 1.0f);
  Activate();
}

}  // namespace Kestrova::ScriptedAnimations
