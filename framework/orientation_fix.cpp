/*
 * Checks the orientation once, at the first frame, so a later rotation changes nothing. The 0.3
 * replaces the old x and y scale and does not multiply it; empty handles are skipped.
 */
#include "framework/orientation_fix.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/screen.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(OrientationFix);

void OrientationFix::OnFirstFrame() {
  if (engine::Engine::Current().screen().orientation != engine::ScreenOrientation::Portrait) return;
  for (const auto& logo : {owl, ovik})
    if (auto* obj = logo.get()) {
      const auto scale = obj->transform().localScale();
      obj->transform().SetLocalScale(engine::Vector3(0.3f, 0.3f, scale.z));
    }
}

}  // namespace Vantor
