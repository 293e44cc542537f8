/*
 * Shifts the object once, at its first frame, and only if the saved choice equals
 * FACEPAINT_OVER_EYES.
 */
#include "framework/custom_eye_position.h"

#include "core/saved_data.h"
#include "engine/component_registry.h"
#include "engine/object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(CustomEyePosition);

void CustomEyePosition::OnFirstFrame() {
  if (Kestrova::SavedData::GetInt(FACEPAINT_KEY, 0) != FACEPAINT_OVER_EYES) return;
  auto& transform = object().transform();
  auto position = transform.position();
  // FORWARD is negative, so z 1 becomes 0.7.
  position.z += FORWARD;
  transform.SetPosition(position);
}

}  // namespace Vantor
