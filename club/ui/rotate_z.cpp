/*
 * Turns a target object a little on each frame and does nothing while there is no target.
 */
#include "club/ui/rotate_z.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(RotateZ);

void RotateZ::Describe(engine::ComponentBuilder<RotateZ>& d) {
  d.Field("target", &RotateZ::target).Field("anglesPerSecond", &RotateZ::anglesPerSecond);
}

// Scaling by the frame time keeps the speed independent of the frame rate: 90 degrees per second
// over a 0.02 s frame turns 1.8 degrees.
void RotateZ::OnFrame() {
  if (engine::Object* spun = target.get())
    spun->transform().Rotate(engine::Vector3(0, 0, anglesPerSecond * engine::GetTime().deltaTime), engine::Space::Self);
}

}  // namespace Kestrova::Subscription::UI
