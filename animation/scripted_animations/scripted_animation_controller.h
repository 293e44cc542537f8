#pragma once

#include <memory>
#include <vector>

#include "animation/scripted_animations/animation_data.h"
#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/utils/scripted_animation_slot.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace Kestrova::ScriptedAnimations {

// Gives one scene object its scripted animations: slots keyed by play-object events. Its step
// Animate (called by the play object once per frame, before it writes its transform) advances the
// playing slots and combines the frames of all contributing slots into frameData: alpha multiplied,
// rotation, position, scale and mask added. It writes the alpha to the sprite renderer (or the
// skeleton) and the mask to the object's MaskedObject itself; the play object adds the offsets.
//
// Every operation by key uses the first slot with that key and does nothing without one. Slots keyed
// NONE are never advanced or combined. The slots of scene data are copied at creation, so playback
// never changes the shared assets.
class ScriptedAnimationController : public engine::Component {
  ENGINE_CLASS(ScriptedAnimationController, engine::Component)

 public:
  using Event = ScriptedAnimation::Event;
  using Slot = Utils::ScriptedAnimationSlot;

  static void Describe(engine::ComponentBuilder<ScriptedAnimationController>& d) {
    d.Field("m_animationsSlots", &ScriptedAnimationController::m_animationsSlots);
  }
  static void DescribeOwnMembers(engine::OwnMemberBuilder<ScriptedAnimationController>& m);

  std::vector<Slot>& animationsSlots() { return m_animationsSlots; }
  void SetAnimationsSlots(std::vector<Slot> slots) { m_animationsSlots = std::move(slots); }
  // The combined frame of the last step.
  const AnimationData& frameData() const { return m_data; }

  // Puts the animation in the slot of its settings' key.
  void SetAnimation(std::shared_ptr<ScriptedAnimation> animation);
  // Keys the animation to `key` and replaces the slot's animation (or appends a slot). Not bound here.
  void SetAnimation(Event key, std::shared_ptr<ScriptedAnimation> animation);
  // The first slot with that key, or null; valid until the slot list changes.
  Slot* GetAnimationSlot(Event key);
  const Slot* GetAnimationSlot(Event key) const;

  // Binds the slot's animation to this object and starts it (stopping START first when key is END).
  void PlayAnimationSlot(Event key);
  void PreheatAnimationSlot(Event key);
  void StopAnimationSlot(Event key);
  void PauseAnimationSlot(Event key);
  // Continues from where it paused.
  void ResumeAnimationSlot(Event key);
  void RemoveAnimationSlot(Event key);

  // Whether a slot plays; endless ones (repeat 0 or less) count only with includeLooping.
  bool HasPlayingAnimations(bool includeLooping) const;
  bool HasPlayingSlot(Event key, bool includeLooping) const;
  bool HasPlayingExcept(bool includeLooping, const std::vector<Event>& exceptions) const;
  // The slot's completed percentage, 0 without a slot.
  int GetAnimationSlotCompletedPercentage(Event key) const;

  // The per-frame step.
  void Animate();

  // Editor aid: an offset shown from the object while it is selected in the editor.
  void SetDirectionGizmo(const engine::Vector3& position) {
    m_directionGizmoLocation = position;
    m_showGizmos = true;
  }
  void ResetDirectionGizmo() { m_directionGizmoLocation = engine::Vector3(0, 0, 0); }
  void HideGizmos() { m_showGizmos = false; }

 protected:
  void OnCreate() override;

 private:
  static bool Counts(const Slot& slot, bool includeLooping);
  void Bind(ScriptedAnimation& animation);
  void RebuildAnimationReferences();
  void InitAnimations();
  void SetDataValues(const AnimationFrame& frame);

  std::vector<Slot> m_animationsSlots;
  AnimationData m_data;
  float m_startAlpha = 1;
  engine::Handle<engine::SpriteRenderer> m_spriteRenderer;
  bool m_hasSpriteRenderer = false;
  engine::Handle<engine::Renderer> m_mainRenderer;
  // The skeleton is read through its component, so a skeleton built anew later is the one written.
  engine::Handle<engine::SkeletonAnimation> skeleton;
  engine::Vector3 m_directionGizmoLocation{0, 0, 0};
  bool m_showGizmos = false;
};

}  // namespace Kestrova::ScriptedAnimations
