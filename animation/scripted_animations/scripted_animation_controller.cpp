/*
 * Runs the event-keyed animations of one object and merges what they produce into a single frame.
 * Creation gives the slots their own animation copies and binds them to the object; from then on,
 * calls by key start, pause, stop or replace animations. The per-frame step, Animate, resets
 * m_data, advances the playing slots, lets contributing slots add to m_data through SetDataValues,
 * and finally writes the alpha and mask out. Binding has to come before an animation poses or
 * plays, because it supplies the object and renderer handles.
 */
#include "animation/scripted_animations/scripted_animation_controller.h"

#include <algorithm>

#include "animation/masked_object.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace Kestrova::ScriptedAnimations {

void ScriptedAnimationController::DescribeOwnMembers(engine::OwnMemberBuilder<ScriptedAnimationController>& m) {
  using C = ScriptedAnimationController;
  m.NonPublic("m_animationsSlots", &C::m_animationsSlots)
      .NonPublic("m_data", &C::m_data)
      .NonPublic("m_startAlpha", &C::m_startAlpha)
      .NonPublic("m_spriteRenderer", &C::m_spriteRenderer)
      .NonPublic("m_hasSpriteRenderer", &C::m_hasSpriteRenderer)
      .NonPublic("m_mainRenderer", &C::m_mainRenderer)
      .NonPublic("skeleton", &C::skeleton)
      .NonPublic("m_directionGizmoLocation", &C::m_directionGizmoLocation)
      .NonPublic("m_showGizmos", &C::m_showGizmos);
}

ENGINE_REGISTER_COMPONENT(ScriptedAnimationController);

void ScriptedAnimationController::OnCreate() {
  m_data = AnimationData();
  auto& self = object();
  // Bind passes this handle on, so it has to be found before InitAnimations runs. Without a
  // renderer the animations receive a default handle.
  if (auto* renderer = self.GetComponent<engine::Renderer>()) m_mainRenderer = renderer->HandleAs<engine::Renderer>();
  if (auto* sprite = self.GetComponent<engine::SpriteRenderer>()) {
    m_spriteRenderer = sprite->HandleAs<engine::SpriteRenderer>();
    m_hasSpriteRenderer = true;
    // Animate scales this stored value, not the sprite's current alpha, so fades do not compound:
    // a start of 0.8 and a combined 0.5 give 0.4 on each frame.
    m_startAlpha = sprite->color.a;
  }
  // The copies come before InitAnimations, which binds and poses the animations and would
  // otherwise do that to the shared ones.
  RebuildAnimationReferences();
  InitAnimations();
  if (auto* skeletal = self.GetComponent<engine::SkeletonAnimation>()) {
    skeletal->Initialize(true);
    skeleton = skeletal->HandleAs<engine::SkeletonAnimation>();
  }
}

void ScriptedAnimationController::RebuildAnimationReferences() {
  // The slot is rebuilt around the copy under its old key; a slot without an animation stays as it
  // is.
  for (auto& slot : m_animationsSlots)
    if (slot.animation()) slot = Slot(slot.key(), slot.animation()->Copy());
}

void ScriptedAnimationController::Bind(ScriptedAnimation& animation) { animation.Init(objectHandle(), m_mainRenderer); }

void ScriptedAnimationController::InitAnimations() {
  for (auto& slot : m_animationsSlots) {
    auto& animation = slot.animation();
    if (!animation) continue;
    Bind(*animation);
    if (slot.key() == Event::END) {
      // The end animation holds its start pose until it is played.
      animation->Animate(0, false);
      // Animate also takes a paused animation's progress into the frame, so the pose just computed
      // contributes from the first step on.
      animation->Pause();
    }
  }
}

void ScriptedAnimationController::SetAnimation(std::shared_ptr<ScriptedAnimation> animation) {
  if (!animation) return;
  // The key is read in its own statement because the order of arguments in one call is
  // unspecified, and the move could empty the pointer first.
  const Event key = animation->slot();
  SetAnimation(key, std::move(animation));
}

// A null animation is accepted: it empties the slot, or appends an empty one. A replaced animation
// is not stopped here.
void ScriptedAnimationController::SetAnimation(Event key, std::shared_ptr<ScriptedAnimation> animation) {
  if (animation) animation->SetSlot(key);
  if (Slot* slot = GetAnimationSlot(key)) {
    slot->SetAnimation(std::move(animation));
    return;
  }
  m_animationsSlots.emplace_back(key, std::move(animation));
}

ScriptedAnimationController::Slot* ScriptedAnimationController::GetAnimationSlot(Event key) {
  for (auto& slot : m_animationsSlots)
    if (slot.key() == key) return &slot;
  return nullptr;
}

const ScriptedAnimationController::Slot* ScriptedAnimationController::GetAnimationSlot(Event key) const {
  for (const auto& slot : m_animationsSlots)
    if (slot.key() == key) return &slot;
  return nullptr;
}

void ScriptedAnimationController::PlayAnimationSlot(Event key) {
  Slot* slot = GetAnimationSlot(key);
  if (!slot || !slot->animation()) return;
  if (key == Event::END) StopAnimationSlot(Event::START);
  // Keep the animation alive even if a stop hook replaces the slot's animation.
  const std::shared_ptr<ScriptedAnimation> animation = slot->animation();
  // Binding a playing animation restarts it, and starting it again would use up a second cycle of
  // the count: a replay stops it first so that it runs its full count once more.
  if (animation->isPlaying()) animation->Stop();
  // Binding at each start covers animations put in through SetAnimation, which have not been given
  // this object yet.
  Bind(*animation);
  animation->StartPlayback(true);
}

void ScriptedAnimationController::PreheatAnimationSlot(Event key) {
  Slot* slot = GetAnimationSlot(key);
  if (!slot || !slot->animation()) return;
  const std::shared_ptr<ScriptedAnimation> animation = slot->animation();
  // Bound first so that the preheat has the object and renderer to work with; unlike
  // PlayAnimationSlot, this does not call StartPlayback.
  Bind(*animation);
  animation->Preheat();
}

void ScriptedAnimationController::StopAnimationSlot(Event key) {
  if (Slot* slot = GetAnimationSlot(key); slot && slot->animation()) slot->animation()->Stop();
}

void ScriptedAnimationController::PauseAnimationSlot(Event key) {
  if (Slot* slot = GetAnimationSlot(key); slot && slot->animation()) slot->animation()->Pause();
}

void ScriptedAnimationController::ResumeAnimationSlot(Event key) {
  if (Slot* slot = GetAnimationSlot(key); slot && slot->animation()) slot->animation()->Play();
}

// Erases the first match without stopping its animation. If a second slot has the same key, later
// calls by key reach that one.
void ScriptedAnimationController::RemoveAnimationSlot(Event key) {
  auto it = std::find_if(m_animationsSlots.begin(), m_animationsSlots.end(),
                         [key](const Slot& slot) { return slot.key() == key; });
  if (it != m_animationsSlots.end()) m_animationsSlots.erase(it);
}

bool ScriptedAnimationController::Counts(const Slot& slot, bool includeLooping) {
  // An endless animation (a repeat count of 0 or less) counts only as looping.
  return slot.animation() && slot.animation()->countsAsPlaying() &&
         (includeLooping || !slot.animation()->settings()->endless());
}

// Looks at all slots, including those keyed NONE, although Animate skips them.
bool ScriptedAnimationController::HasPlayingAnimations(bool includeLooping) const {
  return std::any_of(m_animationsSlots.begin(), m_animationsSlots.end(),
                     [includeLooping](const Slot& slot) { return Counts(slot, includeLooping); });
}

// Judges just the first slot with the key, so a playing duplicate further back does not count.
bool ScriptedAnimationController::HasPlayingSlot(Event key, bool includeLooping) const {
  const Slot* slot = GetAnimationSlot(key);
  return slot && Counts(*slot, includeLooping);
}

// With an empty exception list this gives the same answer as HasPlayingAnimations.
bool ScriptedAnimationController::HasPlayingExcept(bool includeLooping, const std::vector<Event>& exceptions) const {
  return std::any_of(m_animationsSlots.begin(), m_animationsSlots.end(), [&](const Slot& slot) {
    return std::find(exceptions.begin(), exceptions.end(), slot.key()) == exceptions.end() &&
           Counts(slot, includeLooping);
  });
}

int ScriptedAnimationController::GetAnimationSlotCompletedPercentage(Event key) const {
  const Slot* slot = GetAnimationSlot(key);
  return slot && slot->animation() ? slot->animation()->completedPercentage() : 0;
}

void ScriptedAnimationController::Animate() {
  // Starts the frame afresh; without it the offsets added below would pile up from one frame to
  // the next.
  m_data.Reset();
  const float deltaTime = engine::GetTime().deltaTime;
  for (auto& slot : m_animationsSlots) {
    if (slot.key() == Event::NONE) continue;
    ScriptedAnimation* animation = slot.animation().get();
    if (!animation) continue;
    if (animation->isPlaying()) {
      // Slots set as a whole list or loaded from scene data do not pass through SetAnimation, so
      // the animation's own key is matched to its slot here.
      animation->SetSlot(slot.key());
      animation->Animate(deltaTime, false);
      // Taken after the advance and without asking the state again, so the frame on which an
      // animation ends still contributes its last values.
      SetDataValues(*animation->progress());
    } else if (animation->isPaused() || (animation->isFinished() && animation->stayActive())) {
      // A finished animation without stayActive drops out of the frame, unless it is inverted and
      // falls to the next case.
      SetDataValues(*animation->progress());
    } else if (animation->inverted()) {
      // An idle inverted animation shows its pose at its current progress; one added after creation
      // is bound to this object before its first pose, since some kinds pose from the object.
      if (!animation->mainTransform()) Bind(*animation);
      animation->Preheat();
      SetDataValues(*animation->progress());
    }
  }

  // With no mask contribution this frame, the masked object keeps the rectangle it had.
  if (m_data.PropertyIsAffected(AnimationData::Property::MASK))
    if (auto* masked = object().GetComponent<MaskedObject>()) masked->SetRect(m_data.mask());

  // Alpha is written on each step, even if no slot changed it. The flag remembers that a sprite
  // renderer existed, so losing it does not redirect the alpha to the skeleton.
  if (auto* sprite = m_spriteRenderer.get()) {
    sprite->color.a = m_startAlpha * m_data.alpha();
  } else if (!m_hasSpriteRenderer) {
    if (auto* skeletal = skeleton.get(); skeletal && skeletal->valid()) skeletal->SetAlpha(m_data.alpha());
  }
}

void ScriptedAnimationController::SetDataValues(const AnimationFrame& frame) {
  using P = AnimationData::Property;
  // Properties a frame does not affect are skipped, so their values cannot disturb the sum. Alphas
  // of 0.5 and 0.4 multiply to 0.2, while rotations of 10 and 20 add up to 30.
  if (frame.PropertyIsAffected(P::ALPHA)) m_data.SetAlpha(m_data.alpha() * frame.alpha());
  if (frame.PropertyIsAffected(P::ROTATION)) m_data.SetRotation(m_data.rotation() + frame.rotation());
  if (frame.PropertyIsAffected(P::POSITION)) m_data.SetPosition(m_data.position() + frame.position());
  if (frame.PropertyIsAffected(P::SCALE)) m_data.SetScale(m_data.scale() + frame.scale());
  if (frame.PropertyIsAffected(P::MASK)) m_data.SetMask(m_data.mask() + frame.mask());
}

}  // namespace Kestrova::ScriptedAnimations
