/*
 * Finds the skeleton on the object's own animation component and empties the slot given by
 * SlotName, so the animation must already have its skeleton by then.
 */
#include "framework/remove_attachment.h"

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/component_registry.h"
#include "engine/object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(RemoveAttachment);

void RemoveAttachment::OnFirstFrame() {
  auto* animation = object().GetComponent<engine::SkeletonAnimation>();
  if (!animation || !animation->skeleton()) return;
  if (engine::SkeletonSlot* slot = animation->skeleton()->FindSlot(SlotName)) slot->attachment.reset();
}

}  // namespace Vantor
